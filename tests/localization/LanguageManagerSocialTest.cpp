// The social localizer: the language it takes, the file it reads, its
// lookups and fonts, and what a missing, refused or cut-short file does.
#include <gtest/gtest.h>

#include "localization/LanguageFile.h"
#include "localization/LanguageManagerSocial.h"
#include "localization/LocalizationFixture.h"
#include "platform/render/LogMentions.h"

namespace {

using OrvaneSocial::KeyNotFound;
using OrvaneSocial::LanguageManagerSocial;

// Builds the localizer from scene text over folders of sample language files and follows the path
// from language name to tag, to file, to the table that Get reads. Make enters a scene with one
// object, which does the first load; SetLanguage repeats the load on the living component. One
// copy at a time is the instance, so a test that needs several in turn destroys each before the
// next. The suite at the end skips Make and gives the scene loader faulty fields directly.
class LanguageManagerSocialTest : public localization_test::LocalizationTest {
 protected:
  // The fields text is pasted between the braces of a JSON object, so it is a list of pairs
  // without braces of its own. The reference lasts only as long as the object in the world.
  LanguageManagerSocial& Make(const std::string& fields, const std::string& name = "Social") {
    Enter("{\"name\": \"" + name + "\", \"components\": [{\"type\": \"LanguageManagerSocial\", \"fields\": {" + fields +
          "}}]}");
    return *Named(name).Get<LanguageManagerSocial>();
  }
  // The path without a tag, which is the base file; a language's file adds its tag, as in
  // values_fr.
  static const char* Base() { return "Orvane/SocialSystem/values/values"; }
};

TEST_F(LanguageManagerSocialTest, TakesItsLanguageAndReadsThatFile) {
  LanguageManagerSocial& social = Make(R"("language": "French")");
  EXPECT_EQ(LanguageManagerSocial::Instance(), &social);
  EXPECT_EQ(social.languageTags.size(), 14u);
  EXPECT_EQ(social.languageTags.at("ChineseSimplified"), "_zh_cn");
  EXPECT_EQ(social.languageTags.at("Korean"), "_kr");
  EXPECT_EQ(social.LanguageTag(), "_fr");
  EXPECT_EQ(social.Get("greeting"), "Bonjour");
  EXPECT_EQ(social.LoadedFile(), std::string(Base()) + "_fr");

  social.SetLanguage("Japanese");
  EXPECT_EQ(social.Get("greeting"), "こんにちは");
  EXPECT_THROW(social.Get("farewell"), KeyNotFound);  // no fallback to the base file per key
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(LanguageManagerSocialTest, LanguagesWithoutARowOrAFileReadTheBaseSilently) {
  // Chinese, Romanian, Thai: no row; German: no file in this folder.
  for (auto [device, name] : {std::pair{"zh", "Chinese"}, {"ro_RO", "Romanian"}, {"th", "Thai"}, {"de_DE", "German"}}) {
    // Set before Make, because the component has already picked its language and read its file
    // when Make returns.
    eng::Device::SetPreferredLocales({device});
    LanguageManagerSocial& social = Make(R"("useDeviceLanguage": true)", device);
    // The name stays that of the device's language even though the base file is what was read.
    EXPECT_EQ(social.language, name);
    EXPECT_EQ(social.LoadedFile(), Base()) << device;
    EXPECT_EQ(social.Get("greeting"), "Hello") << device;
    eng::Destroy(&social.Object());  // the next one becomes the instance
  }
  // The message is built only when the check fails, so front is not called on an empty log.
  EXPECT_EQ(log.Entries().size(), 0u) << log.Entries().front().text;
}

TEST_F(LanguageManagerSocialTest, ALaterCopyRemovesItselfButStillReadsItsTable) {
  LanguageManagerSocial& first = Make(R"("language": "French")", "First");
  // Entered without Make, which would look up the component of an object that is already gone.
  Enter(R"({"name": "Second", "components": [{"type": "LanguageManagerSocial", "fields": {"language": "Japanese"}}]})");
  EXPECT_EQ(LanguageManagerSocial::Instance(), &first);
  EXPECT_EQ(world().FindByName("Second"), nullptr);
  // The second copy read Japanese into its own table; the first one's French is untouched.
  EXPECT_EQ(first.Get("greeting"), "Bonjour");
}

TEST_F(LanguageManagerSocialTest, SetLanguageStoresTheNameFirstAndDebuggingBlocksIt) {
  LanguageManagerSocial& social = Make(R"("language": "French")");
  // The name is stored before the search for its tag throws, so the language says Klingon while
  // the tag and the table are still French.
  EXPECT_THROW(social.SetLanguage("Klingon"), KeyNotFound);
  EXPECT_EQ(social.language, "Klingon");
  EXPECT_EQ(social.LanguageTag(), "_fr");
  EXPECT_EQ(social.Get("greeting"), "Bonjour");

  social.debugging = true;
  // Assigning the field loads nothing; it only puts the name back in step with the table. With
  // debugging on, SetLanguage then changes neither of them.
  social.language = "French";
  social.SetLanguage("Japanese");
  EXPECT_EQ(social.language, "French");
  EXPECT_EQ(social.Get("greeting"), "Bonjour");
}

TEST_F(LanguageManagerSocialTest, KeyNotFoundNamesTheKeyAndTheFile) {
  LanguageManagerSocial& social = Make(R"("language": "French")");
  // Caught by hand instead of with EXPECT_THROW, since the message itself is checked.
  try {
    social.Get("nope");
    FAIL();
  } catch (const KeyNotFound& e) {
    EXPECT_NE(std::string(e.what()).find("\"nope\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("values_fr"), std::string::npos) << e.what();
  }
}

TEST_F(LanguageManagerSocialTest, GetFontWalksTheSpecialFontsByLanguage) {
  // Japanese is in both categories, and the first match in list order wins, so the font is Kana. A
  // language in neither gets the default font.
  LanguageManagerSocial& social = Make(R"("language": "Japanese", "defaultFont": "fonts/Plain",
      "specialFonts": [{"font": "fonts/Kana", "languages": ["Korean", "Japanese"]},
                       {"font": "fonts/Second", "languages": ["Japanese"]}])");
  EXPECT_EQ(social.GetFont(), "fonts/Kana");
  social.SetLanguage("English");
  EXPECT_EQ(social.GetFont(), "fonts/Plain");
  social.language = "japanese";  // exact comparison
  EXPECT_EQ(social.GetFont(), "fonts/Plain");
}

TEST_F(LanguageManagerSocialTest, BrokenFilesFallBackOrStopWithOneErrorNamingFileAndLine) {
  // Chosen before Make, which already reads the files.
  UseFixture("broken");
  // Bad UTF-8 on line 3 of the German file: refused whole, the base file (with a BOM) is read.
  LanguageManagerSocial& social = Make(R"("language": "German")");
  // One error for the refused file and none for the fallback to the base file.
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsError(std::string(Base()) + "_de: line 3: column 14"));
  EXPECT_EQ(social.LoadedFile(), Base());
  EXPECT_EQ(social.Get("greeting"), "Hello");  // the mark did not join the first key

  // Cleared so that the next check cannot be met by the German file's error.
  log.Clear();
  social.SetLanguage("Russian");  // a NUL byte
  EXPECT_TRUE(log.ContainsError(std::string(Base()) + "_ru: line 1"));
  EXPECT_EQ(social.Get("greeting"), "Hello");

  // The fourth entry repeats the first: three entries stay, the error names file, line and key.
  try {
    // Unlike a refused file, which is logged and replaced by the base file, a repeated key throws
    // out of SetLanguage. The entries read before it stay in use, so "thanks" is still French.
    social.SetLanguage("French");
    FAIL();
  } catch (const game::DuplicateLanguageKey& e) {
    EXPECT_EQ(std::string(e.what()).rfind(std::string(Base()) + "_fr: line 4: the key \"greeting\"", 0), 0u)
        << e.what();
  }
  EXPECT_EQ(social.Fields().size(), 3u);
  EXPECT_EQ(social.Get("thanks"), "Merci");
  EXPECT_EQ(social.Get("greeting"), "Bonjour");
}

TEST_F(LanguageManagerSocialTest, WithoutTheBaseFileTheLoadFailsAndTheTableStaysEmpty) {
  UseFixture("nobase");
  LanguageManagerSocial& social = Make(R"("language": "French")");
  EXPECT_TRUE(log.ContainsError("no language file 'Orvane/SocialSystem/values/values_fr' nor the base file"));
  EXPECT_TRUE(social.Fields().empty());
  // A failed load does not keep the component from being the instance, and a later SetLanguage can
  // still fill its table.
  EXPECT_EQ(LanguageManagerSocial::Instance(), &social);
  social.SetLanguage("German");  // its own file is there
  EXPECT_EQ(social.Get("greeting"), "Hallo");
}

}  // namespace

namespace {

// Adds nothing to the shared fixture; it gives the scene-data checks a suite name of their own.
class LocalizerSceneDataTest : public localization_test::LocalizationTest {};

TEST_F(LocalizerSceneDataTest, BadFontCategoriesAndLanguagesAreRefusedNamingTheField) {
  struct Case {
    const char* component;
    const char* fields;
    const char* expected;
  };
  // The last column is a part of the expected message, and "item 0: font" shows that it gives the
  // place in the list as well as the field.
  const Case cases[] = {
      {"LanguageManagerSocial", R"("specialFonts": [{"font": 3}])", "item 0: font: expected a string"},
      {"LanguageManagerSocial", R"("specialFonts": ["fonts/X"])", "expected a font category"},
      {"LanguageManagerSocial", R"("specialFonts": [{"languages": "Korean"}])", "languages: expected a list"},
      {"GDPRLocalization", R"("specialFonts": [{"languages": ["Klingon"]}])", "unknown value \"Klingon\""},
      {"GDPRLocalization", R"("supportedLanguages": ["English", "Elvish"])", "unknown value \"Elvish\""},
      {"GDPRTranslatedText", R"("format": "ShoutCase")", "unknown value \"ShoutCase\""},
  };
  for (const Case& c : cases) {
    // Each case builds into a scene of its own, so one refused build cannot affect the next.
    uint32_t id = world().CreateScene(c.component);
    std::string error;
    std::string text = std::string("{\"objects\": [{\"name\": \"O\", \"components\": [{\"type\": \"") + c.component +
                       "\", \"fields\": {" + c.fields + "}}]}]}";
    // The text is passed in directly; "bad.json" is the name that the error must repeat.
    EXPECT_FALSE(eng::SceneLoader::Build(world(), "bad.json", text, id, error)) << c.fields;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.fields << ": " << error;
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  }
}

}  // namespace
