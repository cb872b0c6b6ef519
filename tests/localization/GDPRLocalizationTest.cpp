// The consent localizer: supported languages, the default language's file
// for the others, the named errors, the debugging mark and the font by the
// default language.
#include <gtest/gtest.h>

#include "localization/GDPRLocalization.h"
#include "localization/LanguagePair.h"
#include "localization/LocalizationExceptions.h"
#include "localization/LocalizationFixture.h"

namespace {

using eng::DeviceLanguage;
using GDPR::Localization::GDPRLocalization;
using GDPR::Localization::LanguagePair;
namespace Exceptions = GDPR::Localization::Exceptions;

// Helpers for scenes that hold one consent localizer. The base fixture has already pointed the
// assets at the good folder and set the device to English, so a test changes the folder or the
// language before it calls Make.
class GDPRLocalizationTest : public localization_test::LocalizationTest {
 protected:
  // The text in fields is spliced unchanged between the braces of the component's JSON, so it must
  // be a valid member list. Enter also activates the scene, so by the time the reference comes
  // back the creation hooks have run. A creation that failed with a logged error still returns its
  // component.
  GDPRLocalization& Make(const std::string& fields, const std::string& name = "Consent") {
    Enter("{\"name\": \"" + name + "\", \"components\": [{\"type\": \"GDPRLocalization\", \"fields\": {" + fields +
          "}}]}");
    return *Named(name).Get<GDPRLocalization>();
  }
  // Gives the first error logged, or an empty string when there is none, so a find on it simply
  // fails.
  std::string ErrorText() const {
    for (const auto& e : log.Entries())
      if (e.level == eng::LogLevel::Error) return e.text;
    return "";
  }
};

TEST_F(GDPRLocalizationTest, LanguagePairHasItsEighteenRows) {
  int rows = 0;
  // HasTag's bool adds as 0 or 1, so the sum counts the enum values that have a row.
  for (int i = 0; i < eng::kDeviceLanguageCount; ++i) rows += LanguagePair::HasTag(DeviceLanguage(i));
  EXPECT_EQ(rows, 18);
  EXPECT_EQ(LanguagePair::GetTag(DeviceLanguage::Chinese), "_cn_tr");
  EXPECT_EQ(LanguagePair::GetTag(DeviceLanguage::ChineseTraditional), "_cn_tr");
  // Unknown has a row of its own with an empty suffix, which is also the suffix of the default
  // file. GetTag throws only where the row itself is absent, as for Hungarian below.
  EXPECT_EQ(LanguagePair::GetTag(DeviceLanguage::Unknown), "");
  EXPECT_EQ(LanguagePair::GetTag(DeviceLanguage::Norwegian), "_no");
  try {
    LanguagePair::GetTag(DeviceLanguage::Hungarian);
    FAIL();
  } catch (const Exceptions::LanguageFileMissing& e) {
    EXPECT_EQ(e.Message(),
              "Missing language: Hungarian. Consider adding it to the languages dictionary in LanguageManagerUtilities");
  }
}

TEST_F(GDPRLocalizationTest, ASupportedDeviceLanguageReadsItsFileAnOtherTheDefaults) {
  // Only the language part of the locale decides here: Austria's de_AT gives German and so the
  // suffix _de.
  eng::Device::SetPreferredLocales({"de_AT"});
  GDPRLocalization& german = Make(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "German"])");
  EXPECT_EQ(german.LanguageTag(), "_de");
  EXPECT_EQ(GDPRLocalization::Get("title"), "Deine Privatsphäre");
  EXPECT_EQ(german.ShownLanguage(), DeviceLanguage::German);
}

TEST_F(GDPRLocalizationTest, AnUnsupportedDeviceLanguageKeepsItsNameAndReadsTheDefaultFile) {
  // The override wins over the en_US locale set by the fixture.
  eng::Device::OverrideLanguage("French");
  GDPRLocalization& consent = Make(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "German"])");
  EXPECT_EQ(consent.LanguageTag(), "");
  // Two values part ways here: Language keeps what the device asked for, while ShownLanguage and
  // the tag tell which file was really read.
  EXPECT_EQ(consent.Language(), DeviceLanguage::French);
  EXPECT_EQ(consent.ShownLanguage(), DeviceLanguage::English);
  EXPECT_EQ(GDPRLocalization::Get("title"), "Your privacy");
}

TEST_F(GDPRLocalizationTest, BothChineseVariantsReadTheSameFile) {
  eng::Device::OverrideLanguage("Chinese");
  Make(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "Chinese", "ChineseTraditional"])");
  EXPECT_EQ(GDPRLocalization::Get("title"), "您的隱私");
  GDPRLocalization::Instance()->SetLanguage(DeviceLanguage::ChineseTraditional);
  EXPECT_EQ(GDPRLocalization::Instance()->LanguageTag(), "_cn_tr");
  GDPRLocalization::Instance()->SetLanguage(DeviceLanguage::English);
  EXPECT_EQ(GDPRLocalization::Get("title"), "Your privacy");
  // Korean is not in the supported list, so the call throws, but only after it has stored the new
  // language. Language then says Korean while the table loaded for English keeps answering.
  EXPECT_THROW(GDPRLocalization::Instance()->SetLanguage(DeviceLanguage::Korean), std::out_of_range);
  EXPECT_EQ(GDPRLocalization::Instance()->Language(), DeviceLanguage::Korean);
  EXPECT_EQ(GDPRLocalization::Get("title"), "Your privacy");
}

TEST_F(GDPRLocalizationTest, ASupportedLanguageWithoutARowStopsCreation) {
  // The failure is logged during creation and does not come out of Make.
  GDPRLocalization& consent = Make(R"("supportedLanguages": ["English", "Hungarian"])");
  EXPECT_NE(ErrorText().find("Missing language: Hungarian. Consider adding it to the languages dictionary in "
                             "LanguageManagerUtilities"),
            std::string::npos)
      << ErrorText();
  EXPECT_EQ(consent.LanguageTag(), "");
  EXPECT_TRUE(consent.LoadedFile().empty());
  try {
    // The instance is registered although its creation stopped, so the lookup meets an empty table
    // and raises NoKeyFound, not NoInstance.
    GDPRLocalization::Get("title");
    FAIL();
  } catch (const Exceptions::NoKeyFound& e) {
    EXPECT_EQ(e.Message(), "Missing key: title");
  }
}

TEST_F(GDPRLocalizationTest, AMissingFileIsAnErrorWithoutFallBackNamingItsSuffixAndPath) {
  eng::Device::OverrideLanguage("Italian");  // supported, but this folder has no Italian file
  GDPRLocalization& consent = Make(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "Italian"])");
  EXPECT_NE(ErrorText().find("Missing language: _it (no text asset 'Languages/values_it'"), std::string::npos)
      << ErrorText();
  // The tag stays at the suffix that failed. A file that exists but is refused behaves
  // differently: there the tag falls back with the text.
  EXPECT_EQ(consent.LanguageTag(), "_it");
  EXPECT_THROW(GDPRLocalization::Get("title"), Exceptions::NoKeyFound);  // the base file was not read
}

TEST_F(GDPRLocalizationTest, ARefusedFileReadsTheDefaultLanguagesAndTheTagFollows) {
  // The folder must change before Make, because the file is read while the component is created.
  UseFixture("broken");
  eng::Device::OverrideLanguage("German");
  GDPRLocalization& consent = Make(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "German"])");
  // Exactly one error: the refused German file is reported, and the fallback to the default file
  // adds none.
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsError("Languages/values_de: line 2: column 6")) << ErrorText();
  EXPECT_EQ(consent.LanguageTag(), "");
  EXPECT_EQ(consent.ShownLanguage(), DeviceLanguage::English);
  EXPECT_EQ(GDPRLocalization::Get("title"), "Your privacy");
}

TEST_F(GDPRLocalizationTest, ADuplicateKeyKeepsTheEntriesBefore) {
  UseFixture("broken");
  eng::Device::OverrideLanguage("French");
  Make(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "French"])");
  EXPECT_TRUE(log.ContainsError("Languages/values_fr: line 2: the key \"title\"")) << ErrorText();
  EXPECT_EQ(GDPRLocalization::Get("title"), "Ta vie privée");
}

TEST_F(GDPRLocalizationTest, DebuggingMarksEveryTextAndTheFontFollowsTheDefaultLanguage) {
  eng::Device::OverrideLanguage("Japanese");
  Make(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "Japanese"], "fileLocation": "Languages/values",
          "debugging": true, "defaultFont": "fonts/Plain",
          "specialFonts": [{"font": "fonts/Kana", "languages": ["Japanese"]}])");
  // No Japanese consent file in this folder: creation failed, but the instance lives.
  EXPECT_EQ(GDPRLocalization::GetFont(), "fonts/Plain");
  // Creation failed on the Japanese file, yet the living instance can still load another language
  // and recover.
  GDPRLocalization::Instance()->SetLanguage(DeviceLanguage::English);
  EXPECT_EQ(GDPRLocalization::Get("title"), "Your privacy_dbg");
  // The Kana font is listed for Japanese, but the choice goes by the default language, English, so
  // the plain font came back under a Japanese device as well.
  EXPECT_EQ(GDPRLocalization::GetFont(), "fonts/Plain");
}

TEST_F(GDPRLocalizationTest, WithoutAnInstanceLookupsRaiseNoInstanceAndALaterCopyStops) {
  // These two lookups have to run before the first Make, while no instance exists.
  EXPECT_THROW(GDPRLocalization::Get("title"), Exceptions::NoInstance);
  EXPECT_THROW(GDPRLocalization::GetFont(), Exceptions::NoInstance);
  GDPRLocalization& first = Make(R"("supportedLanguages": ["English"])", "First");
  // Hungarian has no row, so reading this list would log an error. The count of zero below
  // therefore shows that the copy stopped before it looked at its languages.
  Enter(R"({"name": "Second", "components": [{"type": "GDPRLocalization", "fields": {"supportedLanguages": ["Hungarian"]}}]})");
  EXPECT_EQ(GDPRLocalization::Instance(), &first);
  // The whole object goes, not just its component.
  EXPECT_EQ(world().FindByName("Second"), nullptr);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);  // the copy read nothing
}

}  // namespace
