// The way in and back as shipped: the start screen, the level map and the
// street's pause and game-over panels, driven by keys as a player would, and
// the stored best score with its edges.
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameSession.h"
#include "core/CoreTypes.h"
#include "core/EventManager.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "core/LevelSelector.h"
#include "core/LoadingSceneManager.h"
#include "core/Map.h"
#include "core/MapButton.h"
#include "core/SingleHighScoreManager.h"
#include "hud/HudTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/time/Clock.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "support/EngineFixture.h"
#include "world/WorldTypes.h"

namespace {

using game::SingleHighScoreManager;

class SceneFlowTest : public testing_support::EngineTest {
 protected:
  SceneFlowTest() {
    app::RegisterAllTypes();  // the street holds the cat, its spawners and the localizers
    folder = std::filesystem::temp_directory_path() /
             ("nl-flow-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    eng::Settings::Open(folder.string());
    eng::InputSettings::Load();
    eng::AudioDevice::SetCurrent(&device);
    engine.AddSystem(&input);
    engine.AddSystem(&focus);
    engine.AddSystem(&animation);
    engine.AddSystem(&scenes);
    scenes.SetSceneList({"scenes/StartScreen", "scenes/Map", "scenes/LoadingScreen", "scenes/Street"});
    // A build whose rate and share links are set, so that both buttons show.
    eng::ProjectSettings settings = eng::ProjectSettings::Current();
    settings.sections["links"] = {{"storePrefix", "appstream:"}, {"shareLink", "https://ninelives.test/"}};
    eng::ProjectSettings::SetCurrent(settings);
    game::EventManager::StartListening("HighScoreReset", &counter, &Counter::Heard);
  }
  ~SceneFlowTest() override {
    game::EventManager::StopListening("HighScoreReset", &counter, &Counter::Heard);
    eng::AudioDevice::SetCurrent(nullptr);
    eng::InputSettings::Uninstall();
    eng::Scenes::SetBackgroundPriority(eng::LoadPriority::Normal);
    eng::Settings::Close();
    std::filesystem::remove_all(folder);
  }

  // Down this frame, up the next, as the script's "key tap" does.
  void TapKey(const char* key) {
    eng::Input::PressKey(key);
    Frame();
    eng::Input::ReleaseKey(key);
    Frame();
  }
  void TapPad(const char* button) {
    eng::Input::PressGamepad(button);
    Frame();
    eng::Input::ReleaseGamepad(button);
    Frame();
  }
  bool Shown(const char* path) { return Find(path)->ActiveInScene(); }
  // Runs frames until the named scene is active (at most five seconds).
  bool ReachScene(const std::string& name) {
    for (int i = 0; i < 300 && eng::Scenes::ActiveName() != name; ++i) Frame();
    return eng::Scenes::ActiveName() == name;
  }
  // "GUI/Best": a root object by name, then a path below it.
  eng::SceneObject* Find(std::string path) {
    const std::string root = path.substr(0, path.find('/'));
    eng::SceneObject* found = nullptr;
    world().ForEachObject(
        [&](eng::SceneObject& o) {
          if (!found && !o.Parent() && o.Name() == root) found = &o;
        },
        true);
    if (!found || root == path) return found;
    return found->Find(path.substr(root.size() + 1));
  }
  std::string Focused() const {
    eng::FocusGroup* g = eng::FocusGroup::Top();
    return g && g->Focused() ? g->Focused()->Name() : "";
  }
  std::string Text(const char* path) { return Find(path)->Get<eng::TextLabel>()->Text(); }
  // Warnings of the menus and their bindings (this fixture runs no physics,
  // whose layer switches warn).
  int UiWarnings() const {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.level == eng::LogLevel::Warning && e.text.rfind("ui:", 0) == 0;
    return n;
  }

  class Counter : public eng::Component {
   public:
    void Heard() { ++count; }
    int count = 0;
  };

  std::filesystem::path folder;
  eng::SilentAudioDevice device;
  eng::InputSystem input;
  eng::FocusSystem focus;
  eng::AnimationSystem animation;
  eng::SceneManager scenes{world()};
  eng::SceneObject& holder = *world().CreateObject("Counter", nullptr, eng::kScenePersistent);
  Counter& counter = *holder.Add<Counter>();
};

TEST_F(SceneFlowTest, HighScoreStoresOnlyABetterFiniteScoreAndResetAlwaysRaises) {
  SingleHighScoreManager::ResetHighScore();  // nothing stored: still raised
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(SingleHighScoreManager::GetHighScore(), 0);
  struct Case {
    float score;
    bool stored;
    float after;
  };
  const Case cases[] = {{12.5f, true, 12.5f},
                        {12.5f, false, 12.5f},  // equal is no better
                        {3, false, 12.5f},
                        {std::numeric_limits<float>::quiet_NaN(), false, 12.5f},
                        {std::numeric_limits<float>::infinity(), false, 12.5f},
                        {1e30f, false, 12.5f},  // no integer holds it: no score
                        {40.25f, true, 40.25f}};
  for (const Case& c : cases) {
    EXPECT_EQ(SingleHighScoreManager::SaveNewHighScore(c.score), c.stored) << c.score;
    EXPECT_EQ(SingleHighScoreManager::GetHighScore(), c.after) << c.score;
  }
  eng::Settings::SetFloat("highscore", std::numeric_limits<float>::infinity());
  EXPECT_EQ(eng::Settings::GetFloat("highscore"), 40.25f);
  SingleHighScoreManager::ResetHighScore();
  EXPECT_FALSE(eng::Settings::HasKey("highscore"));
  EXPECT_EQ(counter.count, 2);
}

// A stored best no integer holds is refused, as the store refuses NaN: it
// shows as 0, with a warning, and a real score replaces it.
TEST_F(SceneFlowTest, AStoredBestBeyondAnyIntegerShowsAsZeroWithAWarning) {
  eng::Settings::SetInt("gdprfirst", 0);
  eng::Settings::SetFloat("highscore", 1e30f);
  ASSERT_TRUE(scenes.LoadNow("StartScreen"));
  Frame();
  EXPECT_EQ(Text("GUI/Best"), "BEST: <size=64>0</size>");
  EXPECT_EQ(log.Count("highscore: the stored best score 1000000015047466219876688855040.000000 is beyond what a "
                      "score can be; it counts as 0"),
            1);
  EXPECT_TRUE(SingleHighScoreManager::SaveNewHighScore(5));
  EXPECT_EQ(SingleHighScoreManager::GetHighScore(), 5);
}

TEST_F(SceneFlowTest, StartScreenByKeysShowsTheBestResetsItOnYesAndEnterLoadsTheMapOnce) {
  eng::Settings::SetInt("gdprfirst", 0);  // the consent was answered on an earlier start
  eng::Settings::SetFloat("highscore", 123.6f);
  ASSERT_TRUE(scenes.LoadNow("StartScreen"));
  Frame();
  EXPECT_EQ(Text("GUI/Best"), "BEST: <size=64>124</size>");
  EXPECT_EQ(Focused(), "Play");

  TapKey("Down");
  EXPECT_EQ(Focused(), "ResetBest");
  TapKey("Return");  // opens the confirm, which takes the keys with NO first
  EXPECT_EQ(Focused(), "No");
  EXPECT_EQ(eng::Scenes::ActiveName(), "StartScreen");  // Return did not also press PLAY
  TapKey("Escape");  // back on the confirm is NO
  EXPECT_FALSE(Find("GUI/ResetConfirm")->ActiveSelf());
  EXPECT_TRUE(eng::Settings::HasKey("highscore"));

  TapKey("Return");
  TapKey("Left");
  EXPECT_EQ(Focused(), "Yes");
  TapKey("Return");
  EXPECT_FALSE(eng::Settings::HasKey("highscore"));
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(Text("GUI/Best"), "BEST: <size=64>0</size>");

  TapKey("Escape");  // back on the start screen asks before quitting
  EXPECT_TRUE(Find("GUI/QuitConfirm")->ActiveSelf());
  TapKey("Escape");
  TapKey("Up");
  EXPECT_EQ(Focused(), "Play");

  int loads = 0;
  int token = eng::Scenes::OnLoaded([&](const std::string& name) { loads += name == "LoadingScreen"; });
  TapKey("Return");
  const bool reached = ReachScene("Map");
  eng::Scenes::RemoveOnLoaded(token);
  ASSERT_TRUE(reached);
  EXPECT_EQ(loads, 1);
  // Built behind the loading screen beside the kept localizer, whose second copy
  // removes itself as the map enters: the map is live and Enter selects, then opens.
  Frame();
  ASSERT_NE(game::Map::Instance(), nullptr);
  EXPECT_TRUE(Find("GUI/Levels/StreetPin")->Get<game::MapButton>()->Selected());
  TapKey("Return");
  EXPECT_EQ(eng::Scenes::ActiveName(), "LoadingScreen");
  EXPECT_EQ(game::LoadingSceneManager::SceneToLoad(), "Street");
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(SceneFlowTest, MapSelectsOnTheFirstPressOpensOnTheSecondAndIgnoresAnEmptyName) {
  ASSERT_TRUE(scenes.LoadNow("Map"));
  Frame();
  game::Map& map = *game::Map::Instance();
  EXPECT_EQ(Focused(), "StreetPin");
  EXPECT_EQ(map.LevelNameText->Text(), "Street");
  TapKey("Right");  // keyboard focus on a marker selects it
  EXPECT_EQ(Focused(), "RooftopsPin");
  EXPECT_EQ(map.LevelNameText->Text(), "Rooftops");
  EXPECT_TRUE(Find("GUI/Levels/RooftopsPin")->Get<game::MapButton>()->Selected());
  TapKey("Left");
  EXPECT_EQ(map.LevelNameText->Text(), "Street");

  // A second marker elsewhere: the first press moves sparkle and name, the second opens.
  eng::SceneObject& street = *Find("GUI/Levels/StreetPin");
  eng::SceneObject& other = *eng::Clone(street, street.Parent());
  other.Get<eng::RectLayout>()->position += eng::Vec2(400, 100);
  other.Get<game::MapButton>()->LevelName = "Street";
  Frame();
  eng::FocusGroup::Top()->Focus(other.Get<eng::UiButton>(), true);  // the pointer over it
  other.Get<game::MapButton>()->PressMapButton();
  EXPECT_TRUE(other.Get<game::MapButton>()->Selected());
  EXPECT_FALSE(street.Get<game::MapButton>()->Selected());
  EXPECT_EQ(eng::Scenes::ActiveName(), "Map");

  map.Select("");
  eng::Input::Press("MainAction");  // the main action with no level selected: nothing happens
  Frame();
  eng::Input::Release("MainAction");
  Frame();
  EXPECT_EQ(eng::Scenes::ActiveName(), "Map");
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);

  other.Get<game::MapButton>()->PressMapButton();
  ASSERT_TRUE(ReachScene("Street"));
}

TEST_F(SceneFlowTest, WithoutAMapAMarkerOpensItsLevelWithOneWarningAndMenuHandlersSkipTheLevelManager) {
  ASSERT_TRUE(scenes.LoadNow("StartScreen"));
  eng::SceneObject& o = *world().CreateObject("Stray");
  auto* marker = o.Add<game::MapButton>();
  marker->LevelName = "Map";
  auto* selector = o.Add<game::LevelSelector>();
  selector->Resume();  // no game manager: nothing to resume, no crash
  marker->PressMapButton();
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
  Frame();
  EXPECT_EQ(eng::Scenes::ActiveName(), "LoadingScreen");
  EXPECT_EQ(game::LoadingSceneManager::SceneToLoad(), "Map");
}

TEST_F(SceneFlowTest, GameOverStoresANewBestShowsItAndEscapeGoesToTheMap) {
  ASSERT_TRUE(scenes.LoadNow("Street"));
  Frames(300);  // past the countdown: points grow
  game::GameManagerCat& gm = *game::GameManagerCat::Instance();
  gm.SetLives(1);
  Frame();
  game::LevelManagerCat::Instance()->AllCharactersAreDead();
  const float points = gm.Points();
  ASSERT_GT(points, 0);
  EXPECT_EQ(eng::Settings::GetFloat("highscore"), points);
  EXPECT_FALSE(eng::Settings::Unsaved());  // written at once
  Frame();
  EXPECT_TRUE(Find("GUI/GameOverScreen/NewBest")->ActiveSelf());
  EXPECT_EQ(Text("GUI/GameOverScreen/Best"), "BEST: " + std::to_string(int(std::nearbyint(points))));
  EXPECT_EQ(Focused(), "PlayAgain");
  // Started straight into the street: no social system to ask for a rating.
  EXPECT_EQ(UiWarnings(), 0);
  TapKey("Escape");
  ASSERT_TRUE(ReachScene("LoadingScreen"));
  ASSERT_TRUE(ReachScene("Map"));
}

// A player who came through the start screen and has just set a new best in
// a third finished run is asked for a rating at the street's game over: the
// rate panel's menu lies over the game-over screen's until it is closed, and
// closing it hands the keys back to PLAY AGAIN.
TEST_F(SceneFlowTest, AGoodRunAfterTheStartScreenAsksForARatingAboveItsOwnMenu) {
  ASSERT_TRUE(scenes.LoadNow("StartScreen"));
  Frame();
  ASSERT_EQ(Focused(), "Decline");
  TapKey("Return");  // the consent pop-up answered
  eng::Settings::SetInt("finishedRuns", 2);
  ASSERT_TRUE(scenes.LoadNow("Street"));
  Frames(300);
  game::GameManagerCat::Instance()->SetLives(1);
  Frame();
  game::LevelManagerCat::Instance()->AllCharactersAreDead();
  Frame();
  const char* rate = "Social/SocialSystem/RatePanel";
  ASSERT_TRUE(Find("GUI/GameOverScreen")->ActiveInScene());
  ASSERT_TRUE(Shown(rate));
  ASSERT_NE(eng::FocusGroup::Top(), nullptr);
  EXPECT_EQ(eng::FocusGroup::Top()->Object().Name(), "RatePanel");
  EXPECT_EQ(Focused(), "") << "opened on its own: nothing to press by accident";
  Frames(30);
  TapKey("Escape");  // closes the rate panel only: the game-over screen stays
  EXPECT_FALSE(Shown(rate));
  EXPECT_EQ(Focused(), "PlayAgain");
  Frames(10);
  EXPECT_EQ(eng::Scenes::ActiveName(), "Street");
  EXPECT_TRUE(Find("GUI/GameOverScreen")->ActiveInScene());
  EXPECT_EQ(UiWarnings(), 0);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// A pause at game over (P, or the pad's Start) keeps what the input routing
// gives it, but its panel lies over the game-over screen and every one of its
// keys works there: Escape resumes to the game over, R restarts, M opens the
// map; nothing reaches the game-over screen under it meanwhile.
TEST_F(SceneFlowTest, APauseAtGameOverShowsAboveItAndItsKeysWork) {
  using Status = game::GameStatus;
  auto gameOver = [&] {
    ASSERT_TRUE(ReachScene("Street"));
    Frames(200);
    game::GameManagerCat::Instance()->SetLives(1);
    game::LevelManagerCat::Instance()->AllCharactersAreDead();
    Frame();
    ASSERT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameOver);
  };
  auto pauseOverIt = [&] {
    TapKey("P");
    ASSERT_EQ(game::GameManagerCat::Instance()->Status(), Status::Paused);
    ASSERT_TRUE(Shown("GUI/PauseScreen"));
    ASSERT_TRUE(Shown("GUI/GameOverScreen"));
    // Frames count from the bottom, pointers from the top.
    auto centre = [](eng::SceneObject* o) {
      glm::vec4 r = eng::RectLayout::FrameOf(*o).rect;
      return eng::Vec2(r.x + r.z / 2, float(eng::Screen::Height()) - (r.y + r.w / 2));
    };
    EXPECT_EQ(eng::PointerRouter::HandlerAt(centre(Find("GUI/PauseScreen/Panel/Resume"))),
              Find("GUI/PauseScreen/Panel/Resume"))
        << "the pause panel is the top one";
    eng::SceneObject* under = eng::PointerRouter::HandlerAt(centre(Find("GUI/GameOverScreen/Map")));
    EXPECT_TRUE(!under || !under->IsDescendantOf(Find("GUI/GameOverScreen"))) << "the game over waits under it";
  };
  ASSERT_TRUE(scenes.LoadNow("Street"));
  gameOver();
  pauseOverIt();
  TapKey("Space");  // the game over's menu is not live under the pause panel
  TapKey("Return");
  Frames(60);
  EXPECT_EQ(eng::Scenes::ActiveName(), "Street");
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::Paused);
  TapKey("Escape");  // resumes, back to the game over and its menu
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameOver);
  EXPECT_FALSE(Shown("GUI/PauseScreen"));
  EXPECT_EQ(Focused(), "PlayAgain");
  TapPad("Start");  // pauses again
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::Paused);
  TapPad("Start");
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameOver);

  pauseOverIt();
  TapKey("R");  // restarts the street
  ASSERT_TRUE(ReachScene("LoadingScreen"));
  gameOver();
  pauseOverIt();
  TapKey("M");
  ASSERT_TRUE(ReachScene("Map"));
  EXPECT_EQ(UiWarnings(), 0);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(SceneFlowTest, PausePanelKeysResumeOnceAndLeaveTheGameKeysLive) {
  ASSERT_TRUE(scenes.LoadNow("Street"));
  Frames(240);
  using Status = game::GameStatus;
  game::GameManagerCat& gm = *game::GameManagerCat::Instance();
  gm.Pause();
  Frame();
  ASSERT_EQ(gm.Status(), Status::Paused);
  EXPECT_EQ(eng::FocusGroup::Top(), nullptr);  // no focus group: Space and arrows still reach the game
  eng::Input::PressKey("Space");
  eng::Input::PressKey("Left");
  Frame();
  EXPECT_TRUE(eng::Input::ButtonDown("MainAction"));
  EXPECT_TRUE(eng::Input::ButtonDown("Left"));
  eng::Input::ReleaseKey("Space");
  eng::Input::ReleaseKey("Left");
  Frame();
  TapKey("M");  // the panel's key hint: to the map, not paused on the way
  ASSERT_TRUE(ReachScene("Map"));
}

// The social panels over the start screen are menus of their own: the keys
// and the pad move and press within the open one only, Cancel closes where
// closing is allowed, and the start screen's menu has its focus back after.
TEST_F(SceneFlowTest, SocialPanelsTakeTheMenuKeysAndGiveTheFocusBack) {
  ASSERT_TRUE(scenes.LoadNow("StartScreen"));  // nothing stored: the consent pop-up first
  Frame();
  const char* popUp = "Social/ConsentCanvas/PopUpLandscape";
  ASSERT_TRUE(Shown(popUp));
  EXPECT_FALSE(Shown("GUI/Menu"));
  EXPECT_EQ(Focused(), "Decline");
  TapKey("Escape");  // the pop-up waits for an answer
  TapPad("East");
  TapKey("Space");   // presses the focused answer only: no run starts under the pop-up
  EXPECT_FALSE(Shown(popUp));
  EXPECT_EQ(eng::Settings::GetInt("gdprconsent", -1), 0);
  EXPECT_EQ(eng::Scenes::ActiveName(), "StartScreen");
  EXPECT_EQ(Focused(), "Play");

  TapKey("Right");
  EXPECT_EQ(Focused(), "Rate");
  TapPad("South");
  const char* rate = "Social/SocialSystem/RatePanel";
  ASSERT_TRUE(Shown(rate));
  EXPECT_EQ(Focused(), "Positive");
  TapPad("DPadRight");
  EXPECT_EQ(Focused(), "Neutral");
  TapKey("Left");
  TapKey("Left");  // nothing further left: the focus stays in the panel
  EXPECT_EQ(Focused(), "Positive");
  TapPad("East");
  EXPECT_FALSE(Shown(rate));
  EXPECT_EQ(Focused(), "Rate");

  TapKey("Down");
  EXPECT_EQ(Focused(), "Share");
  TapKey("Return");
  const char* share = "Social/SocialSystem/SharePanel";
  ASSERT_TRUE(Shown(share));
  EXPECT_EQ(Focused(), "Copy");
  const size_t copies = eng::Device::ClipboardTexts().size();
  TapKey("Keypad Enter");
  EXPECT_EQ(eng::Device::ClipboardTexts().size(), copies + 1);
  EXPECT_TRUE(Shown(share));
  TapKey("Backspace");
  EXPECT_FALSE(Shown(share));
  EXPECT_EQ(Focused(), "Share");

  TapKey("Up");
  TapKey("Up");
  EXPECT_EQ(Focused(), "Privacy");
  TapKey("Return");  // the pop-up again, over a live menu
  ASSERT_TRUE(Shown(popUp));
  EXPECT_EQ(Focused(), "Decline");
  TapKey("Up");
  TapKey("Return");
  EXPECT_EQ(eng::Settings::GetInt("gdprconsent", -1), 1);
  EXPECT_EQ(Focused(), "Privacy");
  EXPECT_EQ(eng::Scenes::ActiveName(), "StartScreen");
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

}  // namespace
