// The translated text and image components: when they read the localizer,
// the fonts they set, the letter case of the consent texts, and what they do
// without a localizer, a key or a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "localization/GDPRLocalization.h"
#include "localization/GDPRTranslatedText.h"
#include "localization/LanguageManagerSocial.h"
#include "localization/LocalizationFixture.h"
#include "localization/TextFormatting.h"
#include "platform/backend/headless/RecordingRenderDevice.h"
#include "platform/render/LogMentions.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLimits.h"
#include "platform/ui/UiImage.h"

namespace {

using GDPR::Localization::GDPRTranslatedText;
using GDPR::Localization::TextFormatting;
using OrvaneSocial::LanguageManagerSocial;

// Each test writes a scene as JSON text with the helpers below, builds it through Enter, runs a
// frame so that the components fill, and reads the labels back through TextOf. The base fixture
// has already set the "good" folder and an en_US device, so a test that needs another folder or
// language sets it before Enter. Messages are checked in the engine's log, which is part of what
// the components promise.
class TranslatedComponentsTest : public localization_test::LocalizationTest {
 protected:
  // The argument is pasted between the braces of the component's fields object, so it is a list of
  // "name": value pairs without braces of its own. An empty string gives an empty object, and the
  // component keeps its defaults.
  static std::string Social(const std::string& fields) {
    return R"({"name": "Social", "components": [{"type": "LanguageManagerSocial", "fields": {)" + fields + "}}]}";
  }
  static std::string Consent(const std::string& fields) {
    return R"({"name": "Consent", "components": [{"type": "GDPRLocalization", "fields": {)" + fields + "}}]}";
  }
  // Here component is a whole JSON object, unlike the field lists above. Nothing is escaped, so a
  // quote or backslash in name or text would break the scene. The font "fonts/Own" is a marker: a
  // test sees from it whether the localizer's font replaced the label's own.
  static std::string Label(const std::string& name, const std::string& component, const std::string& text = "scene") {
    return "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"TextLabel\", \"fields\": {\"text\": \"" + text +
           "\", \"font\": \"fonts/Own\"}}, " + component + "]}";
  }
  // Named throws for an object it can't find, but the component pointer is not checked, so the
  // object must carry a TextLabel.
  eng::TextLabel& TextOf(const std::string& name) { return *Named(name).Get<eng::TextLabel>(); }
};

TEST_F(TranslatedComponentsTest, ASocialLabelFillsOnItsFirstFrameAndAgainOnlyWhenReEnabled) {
  Enter(Social(R"("language": "French", "defaultFont": "fonts/Plain")") + "," +
        Label("Greeting", R"({"type": "TranslatedTextSocial", "fields": {"key": "greeting"}})") + "," +
        Label("Kept", R"({"type": "TranslatedTextSocial", "fields": {"key": "greeting"}})"));
  EXPECT_EQ(TextOf("Greeting").Text(), "scene");  // waits for its first frame
  Frame();
  EXPECT_EQ(TextOf("Greeting").Text(), "Bonjour");
  EXPECT_EQ(TextOf("Greeting").font, "fonts/Plain");

  // Changes the language after both labels have filled; neither is told.
  LanguageManagerSocial::Instance()->SetLanguage("English");
  Frame();
  EXPECT_EQ(TextOf("Greeting").Text(), "Bonjour");  // nothing is pushed
  eng::SceneObject& greeting = Named("Greeting");  // found only while active
  greeting.SetActive(false);
  greeting.SetActive(true);
  // No frame runs between the re-enabling and this line: after its first fill, a label reads the
  // localizer as soon as it is enabled.
  EXPECT_EQ(TextOf("Greeting").Text(), "Hello");
  // Never switched off, so it still shows the French text. This ties the other label's change to
  // its re-enabling and not to SetLanguage.
  EXPECT_EQ(TextOf("Kept").Text(), "Bonjour");
}

TEST_F(TranslatedComponentsTest, CustomFontSwitchesKeepTheLabelsFont) {
  Enter(Social(R"("language": "French", "defaultFont": "fonts/Plain", "UseCustomFont": true)") + "," +
        Label("Global", R"({"type": "TranslatedTextSocial", "fields": {"key": "greeting"}})"));
  Frame();
  EXPECT_EQ(TextOf("Global").font, "fonts/Own");
  // The second scene brings no localizer and uses the one already live. Its global switch goes off
  // first, so that only the label's own switch can keep the font there.
  LanguageManagerSocial::Instance()->UseCustomFont = false;
  Enter(Label("Own", R"({"type": "TranslatedTextSocial", "fields": {"key": "greeting", "UseCustomFont": true}})"));
  Frame();
  EXPECT_EQ(TextOf("Own").font, "fonts/Own");
  EXPECT_EQ(TextOf("Own").Text(), "Bonjour");
}

TEST_F(TranslatedComponentsTest, AMissingKeyKeepsTheSceneTextButTheFontIsSet) {
  Enter(Social(R"("language": "French", "defaultFont": "fonts/Plain")") + "," +
        Label("Missing", R"({"type": "TranslatedTextSocial", "fields": {"key": "absent"}})", "ENGLISH"));
  Frame();
  EXPECT_EQ(TextOf("Missing").Text(), "ENGLISH");
  // The font doesn't depend on the lookup: it is set even when the key yields no text.
  EXPECT_EQ(TextOf("Missing").font, "fonts/Plain");
  EXPECT_TRUE(log.ContainsError("no key \"absent\" in Orvane/SocialSystem/values/values_fr"));
}

TEST_F(TranslatedComponentsTest, WithoutALocalizerTextsAndPicturesStayWithOneWarningEach) {
  Enter(Label("Social", R"({"type": "TranslatedTextSocial", "fields": {"key": "greeting"}})") + "," +
        R"({"name": "Picture", "components": [{"type": "UiImage", "fields": {"sprite": "sprites/hud/button"}},
              {"type": "GDPRTranslatedImage", "fields": {"file": "sprites/flag"}}]})" + "," +
        Label("Consent", R"({"type": "GDPRTranslatedText", "fields": {"key": "title"}})"));
  // The sprite's address is kept from before the first frame, to show later that the very same
  // picture is still in place.
  eng::Sprite* before = Named("Picture").Get<eng::UiImage>()->sprite.get();
  Frame();
  eng::SceneObject& social = Named("Social");  // found only while active
  // Enabling the label again makes it look for the localizer a second time, and the count of 1
  // below shows that the warning isn't repeated.
  social.SetActive(false);
  social.SetActive(true);
  EXPECT_EQ(TextOf("Social").Text(), "scene");
  EXPECT_EQ(Named("Picture").Get<eng::UiImage>()->sprite.get(), before);
  EXPECT_EQ(testing_support::MentionCount(log, "no LanguageManagerSocial is live"), 1);
  EXPECT_EQ(testing_support::MentionCount(log, "no GDPRLocalization is live"), 1);
  EXPECT_EQ(TextOf("Consent").Text(), "scene");
  EXPECT_TRUE(log.ContainsError("No GDPRLocalization is live"));  // the consent text raises NoInstance
}

TEST_F(TranslatedComponentsTest, ATextComponentBringsItsLabel) {
  // The object lists no TextLabel, so the one found below can only have come with the translated
  // text.
  Enter(Social(R"("language": "French")") + "," +
        R"({"name": "Bare", "components": [{"type": "TranslatedTextSocial", "fields": {"key": "greeting"}}]})");
  Frame();
  // Must be an ASSERT, because TextOf on the next line would dereference a null label.
  ASSERT_NE(Named("Bare").Get<eng::TextLabel>(), nullptr);
  EXPECT_EQ(TextOf("Bare").Text(), "Bonjour");
}

// A language line at a huge size is cut by its measured size, with one
// warning naming the file and key: the label's, or the file's when the line
// was already too long to read whole.
TEST_F(TranslatedComponentsTest, AHugeLanguageLineIsCutWithOneWarningNamingFileAndKey) {
  // The process id in the name keeps test programs that run at the same time out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("nl-huge-line-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "Orvane/SocialSystem/values");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the scene reads it.
  std::ofstream(folder / "Orvane/SocialSystem/values/values.txt")
      << "long=" << std::string(1000, 'W') << "\nlonger=" << std::string(1500, 'W') << "\n";
  eng::Assets::SetRoot(folder.string());
  // The key doubles as the object's name, which lets the loop below find the label by key.
  auto huge = [](const std::string& key) {
    return "{\"name\": \"" + key + "\", \"components\": [{\"type\": \"TextLabel\", \"fields\": {\"fontSize\": 100000}}, "
           "{\"type\": \"TranslatedTextSocial\", \"fields\": {\"key\": \"" + key + "\"}}]}";
  };
  Enter(Social("") + "," + huge("long") + "," + huge("longer"));
  Frame();
  // The labels took their texts during the frame, so the folder can go before the images are made.
  std::filesystem::remove_all(folder);
  eng::RecordingRenderDevice device;
  for (const char* key : {"long", "longer"}) {
    const eng::TextImage& image = TextOf(key).Image(device, 1, 0);
    EXPECT_NE(image.handle, 0u) << key;
    // These three bytes are the UTF-8 form of the ellipsis, U+2026, which ends a cut text.
    EXPECT_TRUE(device.LastTextRendered().ends_with("\xE2\x80\xA6")) << key;
    // The quotes are part of what is counted: "long" with its closing quote doesn't match inside
    // "longer", so each key's count stays its own.
    EXPECT_EQ(testing_support::MentionCount(log, "\"" + std::string(key) + "\""), 1) << key;
  }
  EXPECT_LE(device.LargestTextSide(), eng::kMaxTextSide);
  EXPECT_LE(device.LargestTextPixels(), eng::kMaxTextPixels);
  // The line of 1000 characters was read whole and cut only by the label, which names the file and
  // key. The one of 1500 was already too long for the reader, so its warning gives the line number
  // instead.
  EXPECT_TRUE(testing_support::Mentions(log, "the text of 'long' (Orvane/SocialSystem/values/values, key \"long\") is "));
  EXPECT_TRUE(testing_support::Mentions(log, "values/values: line 2: the text of \"longer\" has 1500 characters"));
}

TEST_F(TranslatedComponentsTest, ConsentTextsTakeTheirFormatAndFont) {
  Enter(Consent(R"("supportedLanguages": ["English"], "defaultFont": "fonts/Consent")") + "," +
        Label("Upper", R"({"type": "GDPRTranslatedText", "fields": {"key": "lower", "format": "UpperCase"}})") + "," +
        Label("Title", R"({"type": "GDPRTranslatedText", "fields": {"key": "all", "format": "TitleCase"}})") + "," +
        Label("Sentence", R"({"type": "GDPRTranslatedText", "fields": {"key": "lower", "format": "SentenceCase", "useTextFont": true}})") + "," +
        Label("Lower", R"({"type": "GDPRTranslatedText", "fields": {"key": "title", "format": 2}})") + "," +
        Label("Absent", R"({"type": "GDPRTranslatedText", "fields": {"key": "absent"}})"));
  Frame();
  EXPECT_EQ(TextOf("Upper").Text(), "HELLO WORLD");
  EXPECT_EQ(TextOf("Upper").font, "fonts/Consent");
  // NINE and Nine stand side by side, so title case doesn't force the letters after a word's first
  // to lower case.
  EXPECT_EQ(TextOf("Title").Text(), "NINE Lives Are Nine");
  EXPECT_EQ(TextOf("Sentence").Text(), "Hello world");
  EXPECT_EQ(TextOf("Sentence").font, "fonts/Own");
  EXPECT_EQ(TextOf("Lower").Text(), "your privacy");
  EXPECT_EQ(TextOf("Absent").Text(), "scene");
  EXPECT_TRUE(log.ContainsError("Missing key: absent (not in Languages/values)"));
}

TEST_F(TranslatedComponentsTest, SentenceCaseUpperCasesOneWholeCodePoint) {
  const std::string root = "en";
  EXPECT_EQ(GDPRTranslatedText::Shape("", TextFormatting::SentenceCase, root), "");
  EXPECT_EQ(GDPRTranslatedText::Shape("a", TextFormatting::SentenceCase, root), "A");
  EXPECT_EQ(GDPRTranslatedText::Shape("élan vital", TextFormatting::SentenceCase, root), "Élan vital");
  // The capital of one code point can be longer than it: ß becomes SS, and the rest of the text
  // follows unchanged.
  EXPECT_EQ(GDPRTranslatedText::Shape("ßa", TextFormatting::SentenceCase, root), "SSa");
  // ǆ is a single code point, and it takes its full capital Ǆ, not the title-case form ǅ.
  EXPECT_EQ(GDPRTranslatedText::Shape("ǆem", TextFormatting::SentenceCase, root), "Ǆem");
  EXPECT_EQ(GDPRTranslatedText::Shape("𐐨x", TextFormatting::SentenceCase, root), "𐐀x");  // outside the BMP
  // Only the first code point is looked at. A digit has no capital, and the search doesn't go on
  // to the c.
  EXPECT_EQ(GDPRTranslatedText::Shape("1 cat", TextFormatting::SentenceCase, root), "1 cat");
  EXPECT_EQ(GDPRTranslatedText::Shape("istanbul", TextFormatting::SentenceCase, "tr"), "İstanbul");
}

TEST_F(TranslatedComponentsTest, LetterCaseFollowsTheLanguageShownNotTheDevice) {
  // An Azerbaijani device has no consent file: the English text keeps the English rules.
  eng::Device::SetPreferredLocales({"az_AZ"});
  Enter(Consent(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "Turkish"])") + "," +
        Label("Shown", R"({"type": "GDPRTranslatedText", "fields": {"key": "istanbul", "format": "UpperCase"}})"));
  Frame();
  EXPECT_EQ(TextOf("Shown").Text(), "ISTANBUL");

  // Turkish shown: dotted capital İ.
  GDPR::Localization::GDPRLocalization::Instance()->SetLanguage(eng::DeviceLanguage::Turkish);
  eng::SceneObject& shown = Named("Shown");  // found only while active
  shown.SetActive(false);
  shown.SetActive(true);
  EXPECT_EQ(TextOf("Shown").Text(), "İSTANBUL");
}

TEST_F(TranslatedComponentsTest, APictureOfTheLanguageIsShownAndAMissingOneDrawsNothing) {
  // The language and the folder are set before Enter, since the localizer is asked to follow the
  // device's language.
  eng::Device::OverrideLanguage("German");
  UseFixture("pictures");
  Enter(Consent(R"("useDeviceLanguage": true, "supportedLanguages": ["English", "German", "French"])") + "," +
        R"({"name": "Flag", "components": [{"type": "UiImage"}, {"type": "GDPRTranslatedImage", "fields": {"file": "flags/flag"}}]},
           {"name": "Other", "components": [{"type": "UiImage"}, {"type": "GDPRTranslatedImage", "fields": {"file": "flags/none"}}]})");
  Frame();
  eng::UiImage* flag = Named("Flag").Get<eng::UiImage>();
  ASSERT_NE(flag->sprite, nullptr);
  // The path is the file field with the language's suffix added: flags/flag and _de.
  EXPECT_EQ(flag->sprite->Path(), "flags/flag_de");
  EXPECT_TRUE(flag->Enabled());
  eng::UiImage* other = Named("Other").Get<eng::UiImage>();
  EXPECT_EQ(other->sprite, nullptr);
  EXPECT_FALSE(other->Enabled());  // no plain box of its colour
  // A picture missing for the language is an accepted case, so it must leave neither a warning nor
  // an error.
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning) + log.CountLevel(eng::LogLevel::Error), 0);
}

}  // namespace
