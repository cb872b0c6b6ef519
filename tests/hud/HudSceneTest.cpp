// The game scene as shipped: the countdown runs, the level starts, the
// distance grows on the HUD, the music plays, and the pause, game-over and
// sound switch show what they should.
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/CoreTypes.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "hud/HudTypes.h"
#include "hud/NumberFormat.h"
#include "hud/SoundManager.h"
#include "hud/UI_Lives.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Settings.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "support/EngineFixture.h"
#include "world/CameraBehaviorEx.h"
#include "world/WorldTypes.h"

namespace {

using Status = game::GameStatus;

// Loads the real Street scene into the engine fixture with a silent audio device, the animation
// system and a scene manager, then reads the result through the singletons the scene creates. The
// constructor does the loading, and each test first checks `loaded` before it touches those
// singletons. Gui(), State() and Named() fetch their object at each call and therefore work only
// while the scene is in place.
class HudSceneTest : public testing_support::EngineTest {
 protected:
  HudSceneTest() {
    // Has to come before LoadNow, which can only build components whose types are known.
    app::RegisterAllTypes();  // the street holds the cat and its spawners too
    eng::Settings::Close();
    eng::AudioDevice::SetCurrent(&device);
    engine.AddSystem(&animation);
    engine.AddSystem(&scenes);
    scenes.SetSceneList({"scenes/Street", "scenes/LoadingScreen"});
    // GoogleTest's fatal assertions cannot be used in a constructor, so the result is kept for the
    // tests to assert.
    loaded = scenes.LoadNow("Street");
  }
  ~HudSceneTest() override {
    // The device is a member and dies with the fixture, so it must stop being the current one
    // first.
    eng::AudioDevice::SetCurrent(nullptr);
    eng::Settings::Close();
  }
  game::GUIManagerCat& Gui() const { return *game::GUIManagerCat::Instance(); }
  game::GameManagerCat& State() const { return *game::GameManagerCat::Instance(); }
  eng::SceneObject& Named(const char* path) const {
    eng::SceneObject* o = Gui().Object().Find(path);
    // Throwing ends the test with the missing path in its message, where a null result would crash
    // at the caller. Paths are relative to the GUI manager's object.
    if (!o) throw std::runtime_error(std::string("no HUD object ") + path);
    return *o;
  }

  eng::SilentAudioDevice device;
  eng::AnimationSystem animation;
  eng::SceneManager scenes{world()};
  bool loaded = false;
};

TEST_F(HudSceneTest, TheCountdownRunsThenTheLevelStartsAndTheDistanceGrows) {
  ASSERT_TRUE(loaded);
  // The level's own countdown: no cat, whose immunity writes the same label.
  game::LevelManagerCat::Instance()->PlayableCharacters.clear();
  std::vector<std::string> shown;
  for (int i = 0; i < 300; ++i) {
    Frame();
    const eng::TextLabel& countdown = *Gui().CountdownText;
    // A text is noted only while the label is enabled and when it differs from the last one noted,
    // so 300 frames shrink to one entry per step of the countdown.
    if (countdown.Enabled() && (shown.empty() || shown.back() != countdown.Text())) shown.push_back(countdown.Text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
  EXPECT_FALSE(Gui().CountdownText->Enabled());
  EXPECT_TRUE(Gui().CountdownText->Object().ActiveSelf());
  EXPECT_EQ(State().Status(), Status::GameInProgress);
  EXPECT_EQ(Gui().uiLives->LivesText->Text(), "3");
  EXPECT_EQ(Gui().LevelText->Text(), "Street");
  const float distance = game::LevelManagerCat::Instance()->DistanceTraveled;
  EXPECT_GT(distance, 1.5f);
  // No frame passes between reading the distance and the label, so the two must match exactly
  // although the level is moving.
  EXPECT_EQ(Gui().DistanceText->Text(), game::FormatTwoDecimals(distance));
  EXPECT_FALSE(Gui().Fader->Enabled());  // the intro fade is over
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
}

TEST_F(HudSceneTest, TheSceneHoldsTheCameraTheMusicAndBothTouchPanelsOnItsCanvas) {
  ASSERT_TRUE(loaded);
  Frames(3);
  eng::Camera* camera = eng::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->Object().Get<game::CameraBehaviorEx>(), nullptr);
  // The exact count makes an extra panel on the canvas fail here, even an inactive one.
  ASSERT_EQ(Named("Canvas").ChildCount(), 2u);
  EXPECT_TRUE(Named("Canvas/MainActionButton").ActiveSelf()) << "the single-button scheme's panel";
  EXPECT_FALSE(Named("Canvas/LeftRight").ActiveSelf());
  ASSERT_NE(Gui().GameOverScreen->ChildNamed("Panel"), nullptr);

  eng::AudioSource* music = game::SoundManager::Instance()->GetBackgroundMusic();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip, nullptr);
  EXPECT_EQ(music->clip->Path(), "audio/music_street");
  EXPECT_GT(music->clip->Length(), 10.0f);  // the generated tune, read from its file
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(music->volume, 0.3f);
}

TEST_F(HudSceneTest, PauseAndGameOverShowTheirScreens) {
  ASSERT_TRUE(loaded);
  // The same number of frames as in the countdown test, by which the run is in progress and can be
  // paused.
  Frames(300);
  State().Pause();
  EXPECT_TRUE(Gui().PauseScreen->ActiveInScene());
  // The second call lifts the pause again, as Pause is a toggle.
  State().Pause();
  EXPECT_FALSE(Gui().PauseScreen->ActiveInScene());

  State().SetPoints(1234.6f);
  // The level is still running, so the next frame adds a little to this distance. That is why the
  // check below compares just the start of the report, \"1,234.\", and leaves the decimals open.
  game::LevelManagerCat::Instance()->DistanceTraveled = 1234.5f;
  Gui().SetGameOverScreen(true);
  Frame();
  eng::SceneObject* screen = Gui().GameOverScreen.Get();
  EXPECT_TRUE(screen->ActiveInScene());
  EXPECT_EQ(screen->ChildNamed("GameOverScreenText")->Get<eng::TextLabel>()->Text(), "GAME OVER\nYOUR SCORE : 1235");
  const std::string report = screen->ChildNamed("FinalReport")->Get<eng::TextLabel>()->Text();
  // rfind with position 0 looks at the very start of the text, so a result of 0 means the report
  // begins with it.
  EXPECT_EQ(report.rfind("1,234.", 0), 0u) << report;
  EXPECT_NE(report.find(" <size=60>meters</size>"), std::string::npos) << report;
}

TEST_F(HudSceneTest, TheSoundButtonSwitchesTheMusicAndShowsItsPicture) {
  ASSERT_TRUE(loaded);
  Frames(3);
  eng::SceneObject& button = Named("SoundButton");
  eng::AudioSource* music = game::SoundManager::Instance()->GetBackgroundMusic();
  ASSERT_NE(music, nullptr);
  // Calls the button's action directly, without pointer input. No frame runs before the checks, so
  // the setting, the music and the picture must all have changed when Click returns.
  button.Get<eng::UiButton>()->Click();
  // The default of -1 tells a stored 0 apart from a setting that was never written.
  EXPECT_EQ(eng::Settings::GetInt("soundOn", -1), 0);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(button.Get<eng::UiImage>()->sprite->Path(), "sprites/hud/sound_off");
  button.Get<eng::UiButton>()->Click();
  EXPECT_EQ(eng::Settings::GetInt("soundOn", -1), 1);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(button.Get<eng::UiImage>()->sprite->Path(), "sprites/hud/sound_on");
}

}  // namespace
