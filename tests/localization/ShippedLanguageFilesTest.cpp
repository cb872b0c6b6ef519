// Every shipped language file against its base, every character against the
// fonts that draw it, every translated label against its rect, and a
// headless run of the Languages scene in each consent language.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "localization/GDPRLocalization.h"
#include "localization/GDPRTranslatedText.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageManagerSocial.h"
#include "localization/LanguagePair.h"
#include "localization/TranslatedTextSocial.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/backend/sdl/SdlTextRenderer.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTraversal.h"
#include "support/EngineFixture.h"
#include "support/Programs.h"

namespace {

using eng::DeviceLanguage;

enum class Script { Latin, Cyrillic, Arabic, Han, Kana, Hangul };

struct Shipped {
  std::string file;      // asset path
  std::string language;  // DeviceLanguage name
  Script script;
  std::string labelFont;  // the localizer's font for the language
};

const char* kSocial = "Orvane/SocialSystem/values/values";
const char* kConsent = "Languages/values";

Script ScriptOf(const std::string& language) {
  if (language == "Russian") return Script::Cyrillic;
  if (language == "Arabic") return Script::Arabic;
  if (language == "Japanese") return Script::Kana;
  if (language == "Korean") return Script::Hangul;
  if (language.rfind("Chinese", 0) == 0) return Script::Han;
  return Script::Latin;
}

std::vector<Shipped> SocialFiles() {
  std::vector<Shipped> out;
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"English", ""},   {"German", "_de"},  {"French", "_fr"},   {"Spanish", "_es"}, {"Portuguese", "_pt"},
      {"Turkish", "_tr"}, {"Russian", "_ru"}, {"ChineseSimplified", "_zh_cn"},      {"Japanese", "_ja"},
      {"Korean", "_kr"}, {"Italian", "_it"}, {"Dutch", "_nl"},    {"Norwegian", "_no"}, {"Arabic", "_ar"}};
  for (const auto& [language, suffix] : rows)
    out.push_back({kSocial + suffix, language, ScriptOf(language),
                   language == "Korean" ? "fonts/NanumGothicBold" : "fonts/DejaVuSans-Bold"});
  return out;
}

std::vector<Shipped> ConsentFiles() {
  std::map<std::string, Shipped> bySuffix;
  for (int i = 0; i < eng::kDeviceLanguageCount; ++i) {
    DeviceLanguage l = DeviceLanguage(i);
    if (!GDPR::Localization::LanguagePair::HasTag(l)) continue;
    const std::string& suffix = GDPR::Localization::LanguagePair::GetTag(l);
    std::string name(eng::DeviceLanguageName(l));
    if (l == DeviceLanguage::Unknown) name = "English";
    bySuffix.emplace(suffix, Shipped{kConsent + suffix, name, ScriptOf(name), "fonts/DejaVuSans-Bold"});
  }
  std::vector<Shipped> out;
  for (auto& [suffix, file] : bySuffix) out.push_back(file);
  return out;
}

std::string ReadAsset(const std::string& path) {
  std::ifstream in(std::string(NL_SOURCE_DIR) + "/assets/" + path + ".txt", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

game::LanguageTable Parse(const Shipped& f) {
  game::LanguageTable fields;
  game::LanguageFile::Read(ReadAsset(f.file), f.file, fields);
  return fields;
}

std::vector<uint32_t> CodePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

bool InScript(uint32_t c, Script script) {
  switch (script) {
    case Script::Latin: return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F);
    case Script::Cyrillic: return c >= 0x400 && c <= 0x4FF;
    case Script::Arabic: return c >= 0x600 && c <= 0x6FF;
    case Script::Han: return c >= 0x4E00 && c <= 0x9FFF;
    case Script::Kana: return c >= 0x3040 && c <= 0x30FF;
    case Script::Hangul: return c >= 0xAC00 && c <= 0xD7AF;
  }
  return false;
}

// The text as the label shows it, without markup, placeholders and the game's name.
std::string Words(std::string text) {
  text = std::regex_replace(text, std::regex("</?size(=[0-9]+)?>|\\{[0-9]+\\}|Nine Lives|\\\\n"), " ");
  return text;
}

// The tags and placeholders of a text, in order.
std::vector<std::string> Markup(const std::string& text) {
  std::vector<std::string> out;
  std::regex markup("</?size(=[0-9]+)?>|\\{[0-9]+\\}");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), markup); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// Texts that are the same word in English and in the language.
const std::set<std::pair<std::string, std::string>> kSameAsEnglish = {
    {"_es", "menu.no"},        {"_it", "menu.no"},        {"_de", "settings.pause"}, {"_fr", "settings.pause"},
    {"_no", "settings.pause"}, {"_de", "settings.alien"}, {"_it", "settings.alien"}, {"_nl", "settings.alien"},
    {"_no", "settings.alien"}, {"_tr", "settings.alien"}};

std::string SuffixOf(const Shipped& f, const char* base) { return f.file.substr(std::string(base).size()); }

void CheckAgainstBase(const std::vector<Shipped>& files, const char* base) {
  const game::LanguageTable english = Parse(files.front());
  ASSERT_FALSE(english.empty());
  for (const Shipped& f : files) {
    SCOPED_TRACE(f.file);
    game::LanguageTable fields;
    ASSERT_NO_THROW(fields = Parse(f));
    std::set<std::string> keys, baseKeys;
    for (auto& [k, v] : fields) keys.insert(k);
    for (auto& [k, v] : english) baseKeys.insert(k);
    EXPECT_EQ(keys, baseKeys);
    for (const auto& [key, text] : fields) {
      SCOPED_TRACE(key);
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.find_first_of("\r\t"), std::string::npos);
      EXPECT_EQ(text.front() == ' ' || text.back() == ' ', false);
      if (!english.count(key)) continue;
      EXPECT_EQ(Markup(text), Markup(english.at(key)));
      if (f.file != files.front().file && !kSameAsEnglish.count({SuffixOf(f, base), key})) {
        EXPECT_NE(text, english.at(key)) << "left in English";
      }
      bool anyLetter = false, ofScript = false;
      for (uint32_t c : CodePoints(Words(text))) {
        bool letter = InScript(c, Script::Latin) || c >= 0x370;
        if (!letter || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) ||
            (c >= 0x2460 && c <= 0x24FF) || c == 0x061F || c == 0x060C || c == 0x0640 || c == 0x064B ||
            c == 0x0651)
          continue;  // punctuation, full-width forms, a pad's circled button letter, tatweel and harakat
        anyLetter = true;
        ofScript = ofScript || InScript(c, f.script) || (f.script == Script::Kana && InScript(c, Script::Han));
        EXPECT_TRUE(InScript(c, f.script) || (f.script == Script::Kana && InScript(c, Script::Han)) ||
                    (f.script == Script::Han && c >= 0x3400 && c <= 0x9FFF))
            << "U+" << std::hex << c << " is not of the file's script";
      }
      if (anyLetter) {
        EXPECT_TRUE(ofScript);
      }
    }
  }
}

TEST(ShippedLanguageFilesTest, EverySocialFileHasTheBasesKeysTranslatedInItsScript) {
  CheckAgainstBase(SocialFiles(), kSocial);
}

TEST(ShippedLanguageFilesTest, EveryConsentFileHasTheBasesKeysTranslatedInItsScript) {
  std::vector<Shipped> files = ConsentFiles();
  ASSERT_EQ(files.size(), 16u);
  ASSERT_EQ(files.front().file, kConsent);
  CheckAgainstBase(files, kConsent);
}

// An engine for the asset folder the fonts are found in.
class FontsTest : public testing_support::EngineTest {
 protected:
  FontsTest() : oldRoot_(eng::Assets::Root()) {
    eng::Assets::SetRoot(NL_ASSET_DIR);
    opened_ = TTF_Init() == 0;
  }
  ~FontsTest() override {
    renderer.reset();
    if (opened_) TTF_Quit();
    eng::Assets::SetRoot(oldRoot_);
  }
  std::unique_ptr<eng::SdlTextRenderer> renderer = std::make_unique<eng::SdlTextRenderer>();
  std::string oldRoot_;
  bool opened_ = false;
};

TEST_F(FontsTest, EveryCharacterOfEveryFileHasAGlyphInTheLabelFontOrTheFallbackChain) {
  ASSERT_TRUE(opened_) << TTF_GetError();
  std::vector<Shipped> files = SocialFiles();
  for (const Shipped& f : ConsentFiles()) files.push_back(f);
  int checked = 0;
  for (const Shipped& f : files) {
    for (const auto& [key, text] : Parse(f)) {
      std::vector<eng::TextSpan> spans;
      eng::ParseRichText(text, 48, spans);
      for (const eng::TextSpan& span : spans)
        for (uint32_t c : CodePoints(span.text)) {
          if (c == '\n') continue;
          // The regular face too: the hints and the consent body keep it.
          for (const std::string& font : {f.labelFont, std::string("fonts/DejaVuSans")}) {
            EXPECT_NE(renderer->FontFor(c, font, 48), nullptr)
                << f.file << " " << key << ": U+" << std::hex << c << " would be a box in " << font;
            ++checked;
          }
        }
    }
  }
  EXPECT_GT(checked, 5000);
  // The chain is what makes these draw: DejaVu has no kana, Droid no Hangul syllables.
  TTF_Font* bold = TTF_OpenFont((std::string(NL_ASSET_DIR) + "/fonts/DejaVuSans-Bold.ttf").c_str(), 20);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(TTF_GlyphIsProvided32(bold, 0xD0ED), 0);  // 탭
  EXPECT_NE(renderer->FontFor(0xD0ED, "fonts/DejaVuSans-Bold", 20), nullptr);
  TTF_CloseFont(bold);
}

// The shipped scenes with the window's text renderer measuring every
// translated label (the SDL dummy drivers: no window shows).
class LabelFitTest : public testing_support::EngineTest {
 protected:
  LabelFitTest() : oldRoot_(eng::Assets::Root()) {
    eng::Assets::SetRoot(NL_ASSET_DIR);
    app::RegisterAllTypes();
    eng::Settings::Close();
    eng::AudioDevice::SetCurrent(&device);
    eng::Screen::SetSize(1280, 720);
    engine.AddSystem(&scenes);
    scenes.SetSceneList({"scenes/Languages", "scenes/Street", "scenes/Rooftops", "scenes/Sandbox", "scenes/LoadingScreen",
                         "scenes/StartScreen", "scenes/Map"});
    opened_ = TTF_Init() == 0;
  }
  ~LabelFitTest() override {
    renderer.reset();
    if (opened_) TTF_Quit();
    eng::Device::OverrideLanguage("");
    eng::AudioDevice::SetCurrent(nullptr);
    eng::Settings::Close();
    eng::Assets::SetRoot(oldRoot_);
  }
  // Loads a scene in a language: the localizers of the last one go first, so
  // that the new scene's copies read the language.
  void LoadIn(const std::string& scene, const std::string& language) {
    for (eng::Component* c : {static_cast<eng::Component*>(OrvaneSocial::LanguageManagerSocial::Instance().Get()),
                              static_cast<eng::Component*>(GDPR::Localization::GDPRLocalization::Instance().Get())})
      if (c) eng::Destroy(&c->Object());
    Frame();
    eng::Device::OverrideLanguage(language);
    ASSERT_TRUE(scenes.LoadNow(scene));
    // Every screen shown, so that every translated label fills.
    std::vector<eng::SceneObject*> screens;
    world().ForEachObject(
        [&](eng::SceneObject& o) {
          if (o.Name() == "PauseScreen" || o.Name() == "GameOverScreen" || o.Name() == "RatePanel" ||
              o.Name() == "SharePanel" || o.Name() == "Prompt" || o.Name() == "Label" || o.Name() == "Card")
            screens.push_back(&o);
        },
        true);
    for (eng::SceneObject* screen : screens) screen->SetActive(true);
    Frames(2);
  }
  // A label as drawn: fitted to its rect (smaller, on two lines or cut) and
  // rendered; null when nothing renders. The caller frees the surface.
  SDL_Surface* Drawn(const eng::UiVisit& at, const eng::TextLabel& label, eng::TextFit& fit) {
    eng::TextFitAsk ask;
    ask.text = label.Text();
    ask.font = label.font;
    ask.fontSize = label.fontSize;
    ask.scale = at.frame.scale.y;
    ask.wrap = label.wrap;
    ask.lineSpacing = label.lineSpacing;
    ask.align = label.alignment;
    ask.box = {at.frame.rect.z, at.frame.rect.w};
    ask.minFontScale = label.minFontScale;
    fit = eng::FitText(ask, [&](const eng::TextRequest& r) {
      SDL_Surface* image = renderer->Render(r);
      eng::Vec2 size = image ? eng::Vec2(float(image->w), float(image->h)) : eng::Vec2(0, 0);
      if (image) SDL_FreeSurface(image);
      return size;
    });
    std::vector<eng::TextSpan> spans;
    eng::ParseRichText(fit.text, float(label.fontSize), spans);
    eng::TextRequest request;
    request.spans = &spans;
    request.font = label.font;
    request.scale = fit.scale;
    request.wrapWidth = fit.wrapWidth;
    request.lineSpacing = label.lineSpacing;
    return renderer->Render(request);
  }
  // Labels that, as drawn, are still wider than their rect (or, when they wrap, taller).
  std::vector<std::string> Overflowing() {
    std::vector<std::string> out;
    eng::VisitUi([&](const eng::UiVisit& at) {
      eng::TextLabel* label = at.object.Get<eng::TextLabel>();
      if (!label || label->Text().empty() || !at.object.ActiveInScene()) return;
      const float w = at.frame.rect.z, h = at.frame.rect.w;
      eng::TextFit fit;
      SDL_Surface* image = Drawn(at, *label, fit);
      if (!image) return;
      const bool wrapped = fit.wrapWidth > 0;
      if (image->w > w + 1 || (wrapped && image->h > h + 1))
        out.push_back(at.object.Name() + " \"" + label->Text() + "\" " + std::to_string(image->w) + "x" +
                      std::to_string(image->h) + " in " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
      if (fit.text != label->Text()) cut.insert(at.object.Name() + " \"" + label->Text() + "\"");
      SDL_FreeSurface(image);
      ++measured;
    });
    return out;
  }

  eng::SilentAudioDevice device;
  eng::SceneManager scenes{world()};
  std::unique_ptr<eng::SdlTextRenderer> renderer = std::make_unique<eng::SdlTextRenderer>();
  int measured = 0;
  std::set<std::string> cut;  // labels drawn with an ellipsis
  std::string oldRoot_;
  bool opened_ = false;
};

TEST_F(LabelFitTest, EveryTranslatedLabelFitsItsRectInEveryLanguage) {
  ASSERT_TRUE(opened_) << TTF_GetError();
  std::set<std::string> languages;
  for (const Shipped& f : SocialFiles()) languages.insert(f.language);
  for (const Shipped& f : ConsentFiles()) languages.insert(f.language);
  languages.insert("ChineseTraditional");
  // Every shipped window shape: landscape, a squarer one and portrait.
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{720, 1280}}) {
    eng::Screen::SetSize(width, height);
    for (const std::string& language : languages)
      for (const char* scene : {"Languages", "Street", "Rooftops", "Sandbox", "LoadingScreen", "StartScreen", "Map"}) {
        LoadIn(scene, language);
        for (const std::string& overflow : Overflowing())
          ADD_FAILURE() << width << "x" << height << " " << language << " " << scene << ": " << overflow;
      }
  }
  EXPECT_GT(measured, 1500);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << log.Entries().back().text;
}

// The start screen's title, as drawn, meets none of the buttons and labels
// round it (the settings cog, the sound switch and the column under it) in
// any language or window shape.
TEST_F(LabelFitTest, TheStartScreensTitleMeetsNothingRoundItInEveryLanguage) {
  ASSERT_TRUE(opened_) << TTF_GetError();
  std::set<std::string> languages;
  for (const Shipped& f : SocialFiles()) languages.insert(f.language);
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{720, 1280}}) {
    eng::Screen::SetSize(width, height);
    for (const std::string& language : languages) {
      LoadIn("StartScreen", language);
      // The menu as it shows once the first start's privacy question is answered.
      world().ForEachObject(
          [](eng::SceneObject& o) {
            if (o.Name() == "Menu") o.SetActive(true);
          },
          true);
      Frames(2);
      glm::vec4 title(0);
      std::vector<std::pair<std::string, glm::vec4>> around;  // x, y, width, height
      eng::VisitUi([&](const eng::UiVisit& at) {
        if (!at.object.ActiveInScene()) return;
        const eng::SceneObject* parent = at.object.Parent();
        const std::string name = at.object.Name(), under = parent ? parent->Name() : "";
        auto isCorner = [](const eng::SceneObject* o) {
          const std::string n = o ? o->Name() : "";
          return o && o->Parent() && o->Parent()->Name() == "Menu" &&
                 (n == "Settings" || n == "SoundButton" || n == "Privacy" || n == "Rate" || n == "Share");
        };
        const bool corner = isCorner(&at.object);
        const bool cornerLabel = name == "Label" && isCorner(parent);
        if ((name != "Title" || under != "GUI") && !corner && !cornerLabel) return;
        glm::vec4 r = at.frame.rect;
        if (const eng::TextLabel* label = at.object.Get<eng::TextLabel>()) {
          eng::TextFit fit;
          SDL_Surface* image = Drawn(at, *label, fit);
          if (!image) return;
          r = {r.x + (r.z - float(image->w)) / 2, r.y + (r.w - float(image->h)) / 2, float(image->w), float(image->h)};
          SDL_FreeSurface(image);
        }
        if (name == "Title") title = r;
        else around.emplace_back(cornerLabel ? under + "/Label" : name, r);
      });
      ASSERT_GT(title.z, 0.0f);
      // RATE and SHARE show only where their links are set.
      ASSERT_GE(around.size(), 5u) << "the cog, its label, the sound switch, PRIVACY and its label";
      for (const auto& [name, r] : around)
        EXPECT_FALSE(r.x < title.x + title.z && title.x < r.x + r.z && r.y < title.y + title.w && title.y < r.y + r.w)
            << width << "x" << height << " " << language << ": the title meets " << name;
    }
  }
}

// The binary, headless, in the Languages scene with each language of the
// consent table as --lang: not one warning or error.
TEST(LanguagesSceneRunTest, EveryConsentLanguageRunsWithoutAWarning) {
  const std::string binary = testing_support::GameBinary();
  if (binary.empty()) GTEST_SKIP() << "no ninelives binary beside the tests";
  auto dir = std::filesystem::temp_directory_path() / ("nl-languages-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int runs = 0;
  for (int i = 0; i < eng::kDeviceLanguageCount; ++i) {
    DeviceLanguage l = DeviceLanguage(i);
    if (!GDPR::Localization::LanguagePair::HasTag(l)) continue;
    std::string name(eng::DeviceLanguageName(l));
    std::string out = (dir / "out").string();
    std::string command = "'" + binary + "' --headless --assets '" + NL_ASSET_DIR + "' --data-dir '" +
                          (dir / "data").string() + "' --scene Languages --frames 3 --lang " + name + " >'" + out +
                          "' 2>&1";
    EXPECT_EQ(testing_support::ShellStatus(command), 0) << name;
    const std::string text = testing_support::ReadWhole(out);
    EXPECT_EQ(text.find("[warning]"), std::string::npos) << name << ":\n" << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << name << ":\n" << text;
    EXPECT_NE(text.find("language set to " + name), std::string::npos) << text;
    ++runs;
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(runs, 18);
}

}  // namespace

namespace {

// Right-to-left lines run by the bidirectional algorithm: digits and Latin
// words inside Arabic keep their order, and the runs stand right to left.
// Each stretch is listed left to right as shown: "[...]" shaped left to
// right, "<...]" right to left (its text in reading order).
TEST_F(FontsTest, ArabicLinesKeepDigitsAndLatinWordsInOrder) {
  ASSERT_TRUE(opened_) << TTF_GetError();
  auto order = [&](const std::string& text, int wrap = 0) {
    std::vector<eng::TextSpan> spans;
    eng::ParseRichText(text, 40, spans);
    eng::TextRequest request;
    request.spans = &spans;
    request.font = "fonts/DejaVuSans-Bold";
    request.wrapWidth = wrap;
    return renderer->DisplayOrder(request);
  };
  EXPECT_EQ(order("سجّلت 1234 مترًا في Nine Lives!"),
            std::vector<std::string>{"<!][Nine Lives]< مترًا في ][1234]<سجّلت ]"});
  EXPECT_EQ(order("الأفضل: 1,234.50"), std::vector<std::string>{"[1,234.50]<الأفضل: ]"});
  // A number after an Arabic word belongs to it: in a left-to-right line it
  // stands at the Arabic run's left end, the run itself read right to left.
  EXPECT_EQ(order("Cat قطة 9"), std::vector<std::string>{"[Cat ][9]<قطة ]"});
  // Latin only: one run, as before.
  EXPECT_EQ(order("TAP TO PLAY"), std::vector<std::string>{"[TAP TO PLAY]"});
  // Wrapped: each line ordered on its own, the first words on the first line.
  std::vector<std::string> wrapped = order("مرحبا بك 12 في الشارع", 150);
  ASSERT_GE(wrapped.size(), 2u);
  EXPECT_NE(wrapped.front().find("مرحبا"), std::string::npos) << wrapped.front();
}

}  // namespace

namespace {

// Korean wraps at its spaces, never inside a word.
TEST_F(FontsTest, KoreanWrapsBetweenWords) {
  ASSERT_TRUE(opened_) << TTF_GetError();
  std::vector<eng::TextSpan> spans;
  eng::ParseRichText("게임을 평가해 주시겠어요 잠깐이면 돼요", 40, spans);
  eng::TextRequest request;
  request.spans = &spans;
  request.font = "fonts/NanumGothicBold";
  request.wrapWidth = 260;
  std::vector<std::string> lines = renderer->DisplayOrder(request);
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    std::string words = std::regex_replace(line, std::regex("[\\[\\]<]"), "");
    joined += words + "|";
  }
  for (const char* word : {"게임을", "평가해", "주시겠어요", "잠깐이면", "돼요"})
    EXPECT_NE(joined.find(word), std::string::npos) << word << " was cut: " << joined;
}

}  // namespace
