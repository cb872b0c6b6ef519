// The run core in its test scene (tests/fixtures/RunCoreStreet.json), through
// the headless loop with physics and the scene manager: the life cycle in the
// trace, a hazard's contact as the death, and the scene changes through the
// loading scene.
#include <string>
#include <vector>

#include "core/LoadingSceneManager.h"
#include "core/RunCoreFixture.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/UiTypes.h"

using namespace run_core_test;
using game::LoadingSceneManager;

namespace {

// Plays the run core frame by frame from a fixture scene and checks what it leaves in the trace,
// the log and the active scene. The constructor registers the component types and points the asset
// root at the fixtures, so that LoadStreet can then build the scene and pick up its managers.
// Tests step with Frame or FramesUntil and read state in between. Asset root, load priority and
// the scene to load are static and outlive one test.
class RunCoreSceneTest : public testing_support::EngineTest {
 protected:
  using Status = game::GameStatus;

  // The old root is saved in the initializer list, before the body replaces it, so the destructor
  // can put it back.
  RunCoreSceneTest() : oldRoot_(eng::Assets::Root()) {
    RegisterTestTypes();
    eng::RegisterPhysicsTypes();
    eng::RegisterRenderTypes();
    eng::RegisterUiTypes();
    eng::RegisterAudioTypes();
    eng::Assets::SetRoot(std::string(NL_SOURCE_DIR) + "/tests/fixtures");
    physics.Configure(eng::Vec2(0, -9.81f), 0.02f, {});
    engine.AddSystem(&scenes);
    // Entries are paths, but a scene goes by its last part: "RunCore/LoadingScreen" becomes active
    // as "LoadingScreen".
    scenes.SetSceneList({"RunCoreStreet", "RunCore/LoadingScreen", "RunCore/StartScreen"});
  }
  ~RunCoreSceneTest() override {
    // A load through the loading scene raises this static priority to High; without the reset it
    // would carry over into the next test.
    eng::Scenes::SetBackgroundPriority(eng::LoadPriority::Normal);
    eng::Assets::SetRoot(oldRoot_);
  }

  // Call it again after any scene change: the raw pointers belong to the scene loaded last. A
  // failed assertion in here ends only this helper, not the calling test.
  void LoadStreet() {
    ASSERT_TRUE(scenes.LoadNow("RunCoreStreet"));
    game = game::GameManagerCat::Instance().Get();
    level = game::LevelManagerCat::Instance().Get();
    gui = game::GUIManagerCat::Instance().Get();
    hazard = world().FindComponent<TestHazard>();
    ASSERT_TRUE(game && level && gui && hazard);
  }
  // Returns how many frames ran: 0 if the status already holds, and the limit if it never came, so
  // a caller that needs the status must check the number or the status itself.
  int FramesUntil(Status status, int limit = 1200) {
    int n = 0;
    for (; game->Status() != status && n < limit; ++n) Frame();
    return n;
  }

  std::string oldRoot_;
  TraceRecorder trace;
  eng::PhysicsSystem physics{engine};
  eng::SceneManager scenes{world()};
  game::GameManagerCat* game = nullptr;
  game::LevelManagerCat* level = nullptr;
  game::GUIManagerCat* gui = nullptr;
  TestHazard* hazard = nullptr;
};

TEST_F(RunCoreSceneTest, SixHundredFramesShowTheCountdownTheStartAndTheDeathInTheTrace) {
  LoadStreet();
  Frame();
  ASSERT_EQ(level->CurrentPlayableCharacters.size(), 1u);
  // A Ref rather than a raw pointer, because the cat is destroyed during the run and the loop and
  // the later check test whether it still exists.
  eng::Ref<TestCharacter> cat = static_cast<TestCharacter*>(level->CurrentPlayableCharacters[0].Get());
  const eng::Vec3 start = cat->GetTransform().Position();
  EXPECT_EQ(start, eng::Vec3(-4, -2, 0));
  EXPECT_EQ(gui->LevelText->Text(), "RunCoreStreet");

  uint64_t lastStanding = 0;
  for (int i = 1; i < 600; ++i) {
    Frame();
    if (cat && cat->deaths == 0) {
      EXPECT_EQ(cat->GetTransform().Position(), start) << "frame " << i + 1;  // no input: it stands
      lastStanding = eng::Time::Frame();
    }
  }

  const std::vector<std::string> statuses = trace.Of("status");
  ASSERT_GE(statuses.size(), 3u);
  EXPECT_EQ(statuses.front(), "BeforeGameStart");
  // The countdown begins in frame 1 and has four steps of 60 frames, so the run starts in frame 1
  // + 240 = 241.
  EXPECT_EQ(trace.FrameOf("status:BeforeGameStart"), 1u);
  EXPECT_EQ(trace.FrameOf("status:GameInProgress"), 241u);  // 3, 2, 1 and "GO!", a second each
  EXPECT_EQ(trace.FrameOf("event:GameStart"), 241u);
  EXPECT_EQ(statuses.back(), "LifeLost");
  EXPECT_EQ(trace.Of("event"),
            (std::vector<std::string>{"PlayableCharactersInstantiated", "GameStart", "LifeLost"}));
  const uint64_t death = trace.FrameOf("event:LifeLost");
  EXPECT_GT(death, 241u);
  // The event comes in the very frame the death is counted, one after the last frame that saw the
  // cat alive.
  EXPECT_EQ(death, lastStanding + 1);
  EXPECT_EQ(log.Count(" Status is :GameInProgress"), 1);

  // The hazard went on touching the dying cat: one death, one life.
  EXPECT_GT(hazard->hits, 1);
  EXPECT_FALSE(cat);
  EXPECT_EQ(game->CurrentLives(), 1);
  EXPECT_EQ(level->Speed, 0);
  EXPECT_NE(world().FindByName("Poof (copy)"), nullptr);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(RunCoreSceneTest, ContinueAfterTheLostLifeStartsAgainInPlace) {
  LoadStreet();
  FramesUntil(Status::LifeLost);
  const float distance = level->DistanceTraveled;
  // Losing the life sets Speed to 0, so the speed to resume with has to be read from PrevSpeed.
  const float stoppedAt = level->PrevSpeed;
  Frames(60);  // the hazard moves on past the start

  level->LifeLostAction();
  ASSERT_EQ(level->CurrentPlayableCharacters.size(), 1u);
  EXPECT_EQ(level->CurrentPlayableCharacters[0]->GetTransform().Position(), eng::Vec3(-4, -2, 0));
  // The full countdown runs again: 240 frames from the call, the same distance as from frame 1 to
  // frame 241 on the first start.
  EXPECT_EQ(FramesUntil(Status::GameInProgress), 240);
  EXPECT_EQ(level->DistanceTraveled, distance);
  EXPECT_FLOAT_EQ(level->Speed, stoppedAt);
  EXPECT_EQ(trace.Count("event:GameStart"), 2);
  EXPECT_EQ(log.Count("reset level"), 1);
}

TEST_F(RunCoreSceneTest, GameOverAndContinueFadesOutThenReloadsTheSceneThroughTheLoadingScene) {
  LoadStreet();
  Frame();
  game->SetLives(1);
  FramesUntil(Status::GameOver);
  std::vector<std::string> events = trace.Of("event");
  // Only the last two events matter here: the lost life is still announced, and before the game
  // over.
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"LifeLost", "GameOver"}));
  EXPECT_TRUE(gui->GameOverScreen->ActiveSelf());

  // An earlier test may have left a name in this static, so the wait is checked against the value
  // found here, not against an empty one.
  const std::string before = LoadingSceneManager::SceneToLoad();
  game->Pause();  // even paused at game over, the continue un-pauses first
  level->GameOverAction();
  EXPECT_EQ(eng::Time::Scale(), 1.0f);
  EXPECT_TRUE(gui->Fader->Enabled());
  // 59 of the fade's 60 frames: nearly opaque, yet nothing has been requested. The next frame
  // completes the second and starts the load.
  Frames(59);
  EXPECT_EQ(LoadingSceneManager::SceneToLoad(), before);
  EXPECT_EQ(eng::Scenes::ActiveName(), "RunCoreStreet");
  EXPECT_GT(gui->Fader->color.a, 0.9f);
  Frame();  // OutroFadeDuration has passed
  EXPECT_EQ(LoadingSceneManager::SceneToLoad(), "RunCoreStreet");
  EXPECT_EQ(eng::Scenes::BackgroundPriority(), eng::LoadPriority::High);
  EXPECT_EQ(eng::Scenes::ActiveName(), "LoadingScreen");
  EXPECT_EQ(trace.Of("scene").back(), "LoadingScreen");
}

TEST_F(RunCoreSceneTest, GotoLevelLeavesAtOnceWhenPausedAndAnEmptyNameGoesToTheStartScreen) {
  struct Case {
    std::string levelName, target;
  };
  for (const Case& c : std::vector<Case>{{"", "StartScreen"}, {"RunCoreStreet", "RunCoreStreet"}}) {
    SCOPED_TRACE("level name \"" + c.levelName + "\"");
    // The previous case ended in the loading scene, so the street and its pointers are needed
    // afresh.
    LoadStreet();
    Frame();
    game->Pause();
    level->GotoLevel(c.levelName);
    EXPECT_EQ(LoadingSceneManager::SceneToLoad(), c.target);  // no wait at time scale 0
    EXPECT_EQ(eng::Time::Scale(), 1.0f);
    // The target is set within the call, but the active scene changes only once a frame has run.
    Frame();
    EXPECT_EQ(eng::Scenes::ActiveName(), "LoadingScreen");
  }
}

TEST_F(RunCoreSceneTest, AnUnknownTargetGoesToTheStartScreenAndWithoutOneTheSceneStays) {
  LoadStreet();
  LoadingSceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(log.ContainsError("\"Nowhere\" is not in the scene list"));
  EXPECT_EQ(LoadingSceneManager::SceneToLoad(), "StartScreen");
  Frame();
  EXPECT_EQ(eng::Scenes::ActiveName(), "LoadingScreen");

  // Now the fallback is missing from the list too, so no target is left and the load must be
  // dropped.
  scenes.SetSceneList({"RunCoreStreet", "RunCore/LoadingScreen"});
  LoadStreet();
  LoadingSceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(log.ContainsError("\"StartScreen\" is not in the scene list either"));
  EXPECT_EQ(LoadingSceneManager::SceneToLoad(), "StartScreen");  // as the last load left it
  Frame();
  EXPECT_EQ(eng::Scenes::ActiveName(), "RunCoreStreet");
}

TEST(LoadingSceneManagerNames, TheLoadingSceneIsCalledLoadingScreen) {
  EXPECT_EQ(LoadingSceneManager::LoadingScreenSceneName, "LoadingScreen");
}

}  // namespace
