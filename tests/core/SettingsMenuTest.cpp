// The settings screen through the real input path: taps on its buttons and
// keys and pad buttons pressed to bind, in a headless session of the start
// screen; what the sound device, the labels and the store show, that all of
// it is read back at the next start, and the street played with the new keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "core/LevelManagerCat.h"
#include "kit/PlayerPreferences.h"
#include "player/CatCharacter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/device/Device.h"
#include "platform/input/InputSettings.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/TextLabel.h"
#include "support/AnsweredConsent.h"
#include "support/Programs.h"

namespace {

class SettingsMenuTest : public ::testing::Test {
 protected:
  SettingsMenuTest() {
    dir_ = std::filesystem::temp_directory_path() / ("nl-settings-menu-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    testing_support::WriteAnsweredConsent(dir_ / "data");
  }
  ~SettingsMenuTest() override { std::filesystem::remove_all(dir_); }

  app::RunOptions Options(const std::string& script, int frames) {
    std::ofstream((dir_ / "script.txt").string()) << script;
    app::RunOptions o;
    o.headless = true;
    o.scene = "StartScreen";
    o.assetsDir = NL_ASSET_DIR;
    o.dataDir = (dir_ / "data").string();
    o.inputFile = (dir_ / "script.txt").string();
    o.frames = frames;
    return o;
  }

  // The text a label of the scene shows now, found by its object's parent's name.
  static std::string LabelUnder(const std::string& parent) {
    std::vector<eng::TextLabel*> labels;
    eng::World::Current().FindComponents(labels);
    for (eng::TextLabel* l : labels)
      if (l->Object().Parent() && l->Object().Parent()->Name() == parent) return l->Text();
    return "";
  }

  std::filesystem::path dir_;
};

// A tap at a place of the 1920x1080 layout, on a 1280x720 screen.
std::string Tap(int frame, float x, float y) {
  const float sx = 640 + x * 2.0f / 3.0f, sy = 360 - y * 2.0f / 3.0f;
  return std::to_string(frame) + " pointer down " + std::to_string(sx) + " " + std::to_string(sy) + "\n" +
         std::to_string(frame + 1) + " pointer up " + std::to_string(sx) + " " + std::to_string(sy) + "\n";
}

TEST_F(SettingsMenuTest, EveryChoiceActsAtOnceAndIsReadBackAtTheNextStart) {
  const std::string script = Tap(20, -820, 390) +  // the start screen's cog
                             Tap(40, -335, 300) + Tap(44, -335, 300) +  // music down twice
                             Tap(50, -335, 180) +                       // effects down
                             Tap(60, -170, 60) +                        // full screen
                             Tap(70, -5, -60) +                         // the next language
                             Tap(80, -170, -180) + Tap(90, -170, -300) +  // reduced motion, larger text
                             Tap(100, 480, -14) + "104 key tap K\n" +     // the dog shield's key
                             Tap(110, 710, -14) + "114 pad tap LeftShoulder\n";
  {
    auto backend = std::make_unique<eng::HeadlessBackend>();
    app::GameSession session(Options(script, 130));
    ASSERT_TRUE(session.Start(backend.get())) << session.Error();
    const std::string playBefore = "PLAY";
    std::string playAtTap, playAfterTap;
    while (!session.FramesDone()) {
      session.RunFrame(1.0f / 60.0f);
      if (session.FramesRun() == 70) playAtTap = LabelUnder("Play");
      if (session.FramesRun() == 72) playAfterTap = LabelUnder("Play");
    }
    // The language: the menu's own labels and the start screen's under it.
    EXPECT_EQ(playAtTap, "PLAY");
    EXPECT_EQ(playAfterTap, "SPIELEN");
    EXPECT_EQ(eng::Device::Language(), eng::DeviceLanguage::German);

    // The music's voice went to 0.3 x 0.8 on the sound device: heard at once.
    const auto& calls = backend->Sound().Calls();
    auto quieter = std::find_if(calls.begin(), calls.end(), [](const eng::SilentAudioDevice::Call& c) {
      return c.what == "volume" && std::abs(c.volume - 0.24f) < 1e-4f;
    });
    EXPECT_NE(quieter, calls.end()) << "no volume call of 0.24 among " << calls.size() << " calls";
    EXPECT_TRUE(eng::Device::Fullscreen());
    EXPECT_EQ(eng::InputSettings::Current().Find("Up")->keys.front(), "K");
    EXPECT_EQ(eng::InputSettings::Current().Find("Up")->gamepad.front(), "LeftShoulder");
    EXPECT_EQ(LabelUnder("KeyUp"), "K");
    session.Finish();
    backend->Close();
  }
  // The next start, with nothing pressed: every choice is back.
  {
    auto backend = std::make_unique<eng::HeadlessBackend>();
    app::GameSession session(Options("", 2));
    ASSERT_TRUE(session.Start(backend.get())) << session.Error();
    session.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(game::PlayerPreferences::SoundLevel(true), 0.8f);
    EXPECT_FLOAT_EQ(game::PlayerPreferences::SoundLevel(false), 0.9f);
    EXPECT_FLOAT_EQ(eng::AudioDevice::Current().Level(true), 0.8f);
    EXPECT_EQ(eng::Device::Language(), eng::DeviceLanguage::German);
    EXPECT_EQ(LabelUnder("Play"), "SPIELEN");
    EXPECT_TRUE(eng::Device::Fullscreen());
    EXPECT_TRUE(game::PlayerPreferences::ReducedMotion());
    EXPECT_TRUE(game::PlayerPreferences::LargeHudText());
    EXPECT_EQ(eng::InputSettings::Current().Find("Up")->keys.front(), "K");
    EXPECT_EQ(eng::InputSettings::Current().Find("Up")->gamepad.front(), "LeftShoulder");
    EXPECT_EQ(eng::InputSettings::Loaded().Find("Up")->keys.front(), "Up");  // the asset is as shipped
    session.Finish();
    backend->Close();
  }
  // The street with the player's bindings: K raises the dog shield, and the
  // HUD's glyph for it shows K, then the pad's new button, then nothing for a
  // touch. The first countdown of this install shows the controls card, and
  // the first press takes it away.
  {
    auto backend = std::make_unique<eng::HeadlessBackend>();
    app::RunOptions o = Options("200 key tap K\n240 pad tap LeftShoulder\n280 pointer down 900 300\n281 pointer up 900 300\n", 300);
    o.scene = "Street";
    o.traceFile = (dir_ / "street.jsonl").string();
    app::GameSession session(o);
    ASSERT_TRUE(session.Start(backend.get())) << session.Error();
    game::ShieldType shieldAfterK = game::ShieldType::Rain;
    while (!session.FramesDone()) {
      session.RunFrame(1.0f / 60.0f);
      if (session.FramesRun() == 201) {
        auto& cats = game::LevelManagerCat::Instance()->CurrentPlayableCharacters;
        ASSERT_FALSE(cats.empty());
        shieldAfterK = dynamic_cast<game::CatCharacter*>(cats.front().Get())->ActiveShield();
      }
    }
    session.Finish();
    backend->Close();
    EXPECT_EQ(shieldAfterK, game::ShieldType::Dog);
  }
  std::vector<std::string> upGlyphs;
  int cardOpened = -1, cardClosed = -1;
  std::ifstream trace((dir_ / "street.jsonl").string());
  for (std::string line; std::getline(trace, line);) {
    const auto record = nlohmann::json::parse(line);
    if (record["kind"] == "glyph" && record["object"] == "DogZone")
      upGlyphs.push_back(record["device"].get<std::string>() + ":" + record["shows"].get<std::string>());
    if (record["kind"] == "ui" && record.value("object", "") == "ControlsCard")
      (record["action"] == "open" ? cardOpened : cardClosed) = record["frame"].get<int>();
  }
  EXPECT_EQ(upGlyphs, (std::vector<std::string>{"keyboard:K", "gamepad:LeftShoulder", "touch:"}));
  EXPECT_GE(cardOpened, 1);
  EXPECT_EQ(cardClosed, 200);
  const std::string asset = testing_support::ReadWhole(std::string(NL_ASSET_DIR) + "/input.json");
  EXPECT_EQ(asset.find("\"K\""), std::string::npos);
}

}  // namespace
