// The device's language from its locales, the --lang override, addresses it may open, and culture letter case.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/device/LetterCase.h"

#include "platform/render/LogMentions.h"
#include "platform/device/SafeAddress.h"
#include "support/AddressRows.h"

using namespace eng;

namespace {

// Checks how language names and locale tags become a DeviceLanguage, how Device chooses between an
// override and the preferred locales, which addresses reach the opener and in what form, and how
// letter case follows a culture. The mapping and letter-case tests call free functions and need no
// engine. The Device tests go through static functions, so their fixture gives each an engine and
// clears the override and the locales afterwards. A test that installs an opener takes it off
// itself, because the opener writes to that test's locals.
TEST(DeviceLanguageTest, TheLanguagesKeepTheirValuesAndNames) {
  // Samples spread over the range catch a shift in the middle: where values run on from one
  // another, a language added between English and SerboCroatian would move 31 to 32 while 0 and 10
  // still pass.
  EXPECT_EQ(int(DeviceLanguage::Afrikaans), 0);
  EXPECT_EQ(int(DeviceLanguage::English), 10);
  EXPECT_EQ(int(DeviceLanguage::SerboCroatian), 31);
  EXPECT_EQ(int(DeviceLanguage::ChineseSimplified), 40);
  EXPECT_EQ(int(DeviceLanguage::Unknown), 42);
  // The round trip also proves the names distinct: if two languages shared a name, it could lead
  // back to only one of them and the other would fail.
  for (int i = 0; i < kDeviceLanguageCount; ++i) {
    std::string_view name = DeviceLanguageName(DeviceLanguage(i));
    EXPECT_EQ(DeviceLanguageFromName(name), DeviceLanguage(i)) << name;
  }
  // A value outside the enum gets the name "Unknown" too.
  EXPECT_EQ(DeviceLanguageName(DeviceLanguage(99)), "Unknown");
  EXPECT_FALSE(DeviceLanguageFromName("english"));  // names are exact
}

// Letter case, '-' or '_', an encoding and a modifier make no difference: "EN_us" is English and
// "de_DE.UTF-8" German. For Chinese a script outranks the region: "zh-HK" is traditional, but
// "zh-Hans-HK" simplified. Old and new codes such as "iw" and "he" meet in one language, and a tag
// with no match, the empty one included, gives Unknown.
TEST(DeviceLanguageTest, MapsLocaleTagsIncludingScriptsAndLegacyCodes) {
  struct Case {
    const char* tag;
    DeviceLanguage language;
  } cases[] = {
      {"zh-Hans", DeviceLanguage::ChineseSimplified},  {"zh_CN", DeviceLanguage::ChineseSimplified},
      {"zh-Hans-HK", DeviceLanguage::ChineseSimplified}, {"zh_SG", DeviceLanguage::ChineseSimplified},
      {"zh-Hant", DeviceLanguage::ChineseTraditional}, {"zh_TW", DeviceLanguage::ChineseTraditional},
      {"zh-HK", DeviceLanguage::ChineseTraditional},   {"zh-Hant-TW", DeviceLanguage::ChineseTraditional},
      {"zh", DeviceLanguage::Chinese},                 {"nb", DeviceLanguage::Norwegian},
      {"nn_NO", DeviceLanguage::Norwegian},            {"no", DeviceLanguage::Norwegian},
      {"he", DeviceLanguage::Hebrew},                  {"iw_IL", DeviceLanguage::Hebrew},
      {"in", DeviceLanguage::Indonesian},              {"id_ID", DeviceLanguage::Indonesian},
      {"sr", DeviceLanguage::SerboCroatian},           {"hr_HR", DeviceLanguage::SerboCroatian},
      {"bs", DeviceLanguage::SerboCroatian},           {"sh", DeviceLanguage::SerboCroatian},
      {"sr_RS@latin", DeviceLanguage::SerboCroatian},  {"de_DE.UTF-8", DeviceLanguage::German},
      {"pt-BR", DeviceLanguage::Portuguese},           {"EN_us", DeviceLanguage::English},
      {"ar", DeviceLanguage::Arabic},                  {"eu", DeviceLanguage::Basque},
      {"fo", DeviceLanguage::Faroese},                 {"uk_UA", DeviceLanguage::Ukrainian},
      {"sw", DeviceLanguage::Unknown},                 {"C", DeviceLanguage::Unknown},
      {"", DeviceLanguage::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeviceLanguageFromLocale(c.tag), c.language) << "'" << c.tag << "'";
}

class DeviceTest : public ::testing::Test {
  Engine engine_;  // each test its own device answers

 protected:
  // This body runs before the members are destroyed, so engine_ is still there for the two Device
  // calls.
  ~DeviceTest() override {
    Device::OverrideLanguage("");
    Device::SetPreferredLocales({});
  }
  LogCapture log;
};

TEST_F(DeviceTest, TheLanguageComesFromTheFirstLocaleUnlessOverridden) {
  // Only the first locale counts here; en_US is never the answer, not even after the overrides are
  // gone.
  Device::SetPreferredLocales({"tr_TR", "en_US"});
  EXPECT_EQ(Device::Language(), DeviceLanguage::Turkish);
  EXPECT_EQ(Device::Culture(), "tr_TR");

  // An override may be a language name or a locale tag. The culture follows it, so "German" gives
  // the bare "de" and nothing of tr_TR remains.
  EXPECT_TRUE(Device::OverrideLanguage("German"));
  EXPECT_EQ(Device::Language(), DeviceLanguage::German);
  EXPECT_EQ(Device::Culture(), "de");
  EXPECT_TRUE(Device::OverrideLanguage("pt-BR"));
  EXPECT_EQ(Device::Language(), DeviceLanguage::Portuguese);

  // A refused override changes nothing: the Portuguese one set before stays in force, and the log
  // names the bad word.
  EXPECT_FALSE(Device::OverrideLanguage("Klingon"));
  EXPECT_EQ(Device::Language(), DeviceLanguage::Portuguese);
  EXPECT_TRUE(testing_support::Mentions(log, "'Klingon' names no language"));

  // An empty override uncovers the locales again; they were kept beneath it, so Turkish returns
  // without being set anew.
  Device::OverrideLanguage("");
  EXPECT_EQ(Device::Language(), DeviceLanguage::Turkish);
  Device::SetPreferredLocales({});
  EXPECT_EQ(Device::Language(), DeviceLanguage::Unknown);
}

// The software centre's page of an id, and a local .html page that exists;
// no other file is handed to the desktop's opener.
TEST_F(DeviceTest, OpensSoftwareCentrePagesAndExistingLocalPagesOnly) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("nl-device-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "nine lives");
  // The space and the apostrophe are there on purpose: in the opened address the first must become
  // %20 and the second stay as it is.
  const std::string page = (folder / "nine lives" / "privacy'policy.html").string();
  std::ofstream(page) << "<p>policy</p>";
  std::ofstream((folder / "notes.txt").string()) << "text";
  std::vector<std::string> opened;
  // This opener accepts whatever it gets, so a false from OpenUrl can only come from Device's own
  // refusal.
  Device::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // A file address is matched against the disk in decoded form: with a plain space or with %20 it
  // finds the same page, and %20 does not turn into %2520. The refused files each fail for one
  // reason: missing.html does not exist, notes.txt is no .html page, "nine lives" is a folder, and
  // relative.html has no absolute path.
  struct Case {
    std::string url;
    std::string opened;  // "": refused
  } cases[] = {
      {"appstream:org.ninelives.NineLives", "appstream:org.ninelives.NineLives"},
      {"APPSTREAM:org.x-y_z", "APPSTREAM:org.x-y_z"},
      {"appstream:", ""},
      {"appstream:org.x&y", ""},
      {"appstream:org.x y", ""},
      {"file://" + page, "file://" + folder.string() + "/nine%20lives/privacy'policy.html"},
      {"file://" + folder.string() + "/nine%20lives/privacy'policy.html",
       "file://" + folder.string() + "/nine%20lives/privacy'policy.html"},
      {"file://" + (folder / "missing.html").string(), ""},
      {"file://" + (folder / "notes.txt").string(), ""},
      {"file://" + (folder / "nine lives").string(), ""},
      {"file:relative.html", ""},
  };
  for (const Case& c : cases) {
    opened.clear();
    // A refusal must show twice: OpenUrl returns false, and the opener is not called at all.
    EXPECT_EQ(Device::OpenUrl(c.url), !c.opened.empty()) << c.url;
    EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened}) << c.url;
  }
  // The opener holds a reference to the local list, so it has to go before the test returns.
  Device::SetUrlOpener(nullptr);
  std::filesystem::remove_all(folder);
}

TEST_F(DeviceTest, OpensOnlyWebAndMailAddresses) {
  std::string opened;
  Device::SetUrlOpener([&](const std::string& url) {
    opened = url;
    return true;
  });
  EXPECT_TRUE(Device::OpenUrl("https://example.org/game"));
  EXPECT_EQ(opened, "https://example.org/game");
  EXPECT_TRUE(Device::OpenUrl("mailto:help@example.org?subject=Nine%20Lives"));
  EXPECT_TRUE(Device::OpenUrl("HTTP://example.org"));
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "steam://run/1", "example.org"}) {
    opened.clear();
    EXPECT_FALSE(Device::OpenUrl(refused)) << refused;
    EXPECT_TRUE(opened.empty()) << refused;
  }
  // The four refused addresses left no record, so the last one opened is still the HTTP one.
  EXPECT_EQ(Device::OpenedUrls().back(), "HTTP://example.org");
  Device::SetUrlOpener(nullptr);
  EXPECT_TRUE(Device::OpenUrl("https://example.org/privacy"));  // recorded only
  EXPECT_EQ(Device::OpenedUrls().back(), "https://example.org/privacy");
  EXPECT_EQ(Device::ProductName(), "Nine Lives");
  EXPECT_FALSE(Device::PlatformName().empty());
}

// The desktop's opener gets only what a URL holds; an address the device
// refuses by its kind reaches it not at all.
TEST_F(DeviceTest, TheOpenerGetsWhatNoUrlHoldsPercentEncoded) {
  std::vector<std::string> opened;
  Device::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const auto& row : testing_support::AddressRows()) {
    opened.clear();
    // The rows include kinds that this device may refuse, so both outcomes are allowed, but each
    // must be consistent: accepted means one call with the encoded address, refused means none.
    if (Device::OpenUrl(row.asked)) {
      EXPECT_EQ(opened, std::vector<std::string>{row.opened}) << row.asked;
      // The record keeps the address as it was opened, not as it was asked for.
      EXPECT_EQ(Device::OpenedUrls().back(), row.opened);
    } else {
      EXPECT_TRUE(opened.empty()) << row.asked;
    }
    EXPECT_EQ(SafeAddress(row.opened), row.opened) << "encoding twice is encoding once";
  }
  Device::SetUrlOpener(nullptr);
}

// Turkish pairs i with İ and ı with I, so the same "istanbul" gets a different capital than under
// en_US. One letter may become two, as ß becomes SS, and a Greek sigma at a word's end is lowered
// to ς. Title case leaves a word that is all capitals alone ("BIG") but mends a mixed one ("wORLD"
// to "World"), and an apostrophe starts no new word ("It's").
TEST(LetterCaseTest, FollowsTheCulture) {
  struct Case {
    const char* culture;
    const char* text;
    const char* upper;
    const char* lower;
    const char* title;
  } cases[] = {
      {"en_US", "istanbul is BIG", "ISTANBUL IS BIG", "istanbul is big", "Istanbul Is BIG"},
      {"tr_TR", "istanbul ılık", "İSTANBUL ILIK", "istanbul ılık", "İstanbul Ilık"},
      {"de_DE", "straße", "STRASSE", "straße", "Straße"},
      {"el_GR", "ΟΔΟΣ", "ΟΔΟΣ", "οδος", "ΟΔΟΣ"},
      {"en", "hello wORLD, it's me", "HELLO WORLD, IT'S ME", "hello world, it's me", "Hello World, It's Me"},
      {"en", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUpperCase(c.text, c.culture), c.upper) << c.culture << " " << c.text;
    EXPECT_EQ(ToLowerCase(c.text, c.culture), c.lower) << c.culture << " " << c.text;
    EXPECT_EQ(ToTitleCase(c.text, c.culture), c.title) << c.culture << " " << c.text;
  }
}

}  // namespace
