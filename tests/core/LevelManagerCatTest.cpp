// The level manager: start, countdown, speed and distance, deaths, restarts
// and the zone tests, on a game scene built in code.
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/RunCoreFixture.h"
#include "support/AllocationCounter.h"

using namespace run_core_test;
using eng::Vec3;

namespace {

using LevelManagerCatTest = RunCoreTest;

// Characters stand in list order, each 1.5 further right: the first at x = -3, the second at -3 +
// 1.5 = -1.5. Without a countdown both statuses and both events fall within frame 1, with the
// characters in place before GameStart is raised.
TEST_F(LevelManagerCatTest, FirstFramePlacesTheCharactersAndStartsAtOnceWithoutCountdown) {
  eng::SceneObject* second = world().CreateObject("Dog", nullptr, eng::kSceneTemplates);
  level->PlayableCharacters.push_back(second->Add<TestCharacter>());
  level->DistanceBetweenCharacters = 1.5f;
  Frame();

  ASSERT_EQ(level->CurrentPlayableCharacters.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Vec3 expected(-3 + 1.5f * float(i), 1, 0);
    EXPECT_EQ(Character(i)->GetTransform().Position(), expected);
    EXPECT_EQ(Character(i)->InitialPosition(), expected);
    EXPECT_TRUE(Character(i)->Object().ActiveInScene());
  }
  EXPECT_EQ(trace.Of("status"), (std::vector<std::string>{"BeforeGameStart", "GameInProgress"}));
  EXPECT_EQ(trace.Of("event"), (std::vector<std::string>{"PlayableCharactersInstantiated", "GameStart"}));
  EXPECT_EQ(trace.FrameOf("event:GameStart"), 1u);
  EXPECT_TRUE(singleButtonControls->ActiveSelf());
  EXPECT_FALSE(leftRightControls->ActiveSelf());
}

// The distance uses the speed from before this frame's acceleration: 20 / 60 * 0.02 = 0.0067,
// shown as "0.01". The speed then grows by 0.25 / 60. The points equal the distance because
// automatic scoring starts with the run, not with the countdown.
TEST_F(LevelManagerCatTest, DistanceAndSpeedGrowFromTheFirstFrameEvenDuringTheCountdown) {
  level->StartCountdown = 3;
  Frame();
  EXPECT_EQ(game->Status(), Status::BeforeGameStart);
  EXPECT_FLOAT_EQ(level->DistanceTraveled, 20 * kDt * 0.02f);
  EXPECT_FLOAT_EQ(level->Speed, 20 + 0.25f * kDt);
  EXPECT_FLOAT_EQ(game->Points(), level->DistanceTraveled);
  EXPECT_FLOAT_EQ(level->RunningTime(), kDt);
  EXPECT_EQ(distanceText->Text(), "0.01");
}

// A step is taken whenever the speed is still below the maximum, and its result is not clamped:
// 59.999 + 0.25 / 60 is about 60.0032. From the next frame on the speed is above the maximum, so
// nothing more is added.
TEST_F(LevelManagerCatTest, TheLastSpeedStepCarriesPastTheMaximumAndStaysThere) {
  level->InitialSpeed = 59.999f;
  Frame();
  const float over = 59.999f + 0.25f * kDt;
  EXPECT_FLOAT_EQ(level->Speed, over);
  EXPECT_GT(level->Speed, level->MaximumSpeed);
  Frames(10);
  EXPECT_FLOAT_EQ(level->Speed, over);
}

// One countdown and what the player should see of it. In startFrame the label goes off, the status
// changes and GameStart is raised, all in the same frame.
struct CountdownCase {
  int seconds;
  std::string startText;
  std::vector<std::pair<uint64_t, std::string>> texts;  // frame, text shown from that frame
  uint64_t startFrame;
};

// RunCoreTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class CountdownTest : public RunCoreTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, ShowsEachNumberAndTheStartTextForOneSecondThenStarts) {
  const CountdownCase& c = GetParam();
  level->StartCountdown = c.seconds;
  level->StartText = c.startText;
  std::vector<std::pair<uint64_t, std::string>> shown;
  uint64_t hiddenFrom = 0;
  // 300 frames reach well past the longer case, which starts at frame 241, so a second GameStart
  // soon after the first would be counted too.
  for (int i = 0; i < 300; ++i) {
    Frame();
    // A text is recorded when it differs from the last one recorded, so each entry carries the
    // first frame in which that text was visible.
    if (countdownText->Enabled() && (shown.empty() || shown.back().second != countdownText->Text()))
      shown.push_back({eng::Time::Frame(), countdownText->Text()});
    // Zero stands for "not hidden yet", which works because the first frame counted is 1.
    if (!countdownText->Enabled() && !hiddenFrom) hiddenFrom = eng::Time::Frame();
  }
  EXPECT_EQ(shown, c.texts);
  EXPECT_EQ(hiddenFrom, c.startFrame);
  EXPECT_TRUE(countdownText->Object().ActiveSelf());  // only the label is switched off
  EXPECT_EQ(trace.FrameOf("status:GameInProgress"), c.startFrame);
  EXPECT_EQ(trace.FrameOf("event:GameStart"), c.startFrame);
  EXPECT_EQ(trace.Count("event:GameStart"), 1);
}

// Each text lasts 60 frames from frame 1 on. "3", "2", "1" and "GO!" take four seconds, so the run
// starts at 1 + 240 = 241. An empty start text takes no second of its own: 1 + 120 = 121.
INSTANTIATE_TEST_SUITE_P(
    LevelManagerCat, CountdownTest,
    testing::Values(CountdownCase{3, "GO!", {{1, "3"}, {61, "2"}, {121, "1"}, {181, "GO!"}}, 241},
                    CountdownCase{2, "", {{1, "2"}, {61, "1"}}, 121}),
    [](const testing::TestParamInfo<CountdownCase>& info) {
      // GoogleTest wants unique names of letters, digits and underscores, so the start text
      // itself, with its "!", cannot be part of the name.
      return "From" + std::to_string(info.param.seconds) + (info.param.startText.empty() ? "WithoutStartText" : "WithStartText");
    });

// The 120 frames of warm-up keep one-time allocations of the start out of the count. The check on
// the distance text shows that the level was really moving, since a halted level could pass for
// free.
TEST_F(LevelManagerCatTest, ASteadyFrameOfTheRunAllocatesNothing) {
  level->StartCountdown = 1;
  Frames(120);  // started, the intro fade done, the scoring running
  ASSERT_EQ(game->Status(), Status::GameInProgress);
  EXPECT_EQ(testing_support::AllocationsDuring([&] { Frames(100); }), 0u);
  EXPECT_NE(distanceText->Text(), "0.00");
}

// Each bonus saves the speed it finds and puts it back after one second. The first saves 30 in
// frame 1 and ends in frame 61; the second saves 60 in frame 31 and ends in frame 91. The level is
// therefore left at 60, not at the 30 it began with. Zero acceleration keeps these numbers exact.
TEST_F(LevelManagerCatTest, OverlappingSpeedBonusesEachRestoreTheSpeedTheySaved) {
  level->InitialSpeed = 30;
  level->SpeedAcceleration = 0;
  Frame();  // frame 1
  level->TemporarilyMultiplySpeed(2, 1);
  EXPECT_EQ(level->Speed, 60);
  Frames(30);
  level->TemporarilyMultiplySpeed(2, 1);
  EXPECT_EQ(level->Speed, 120);
  Frames(29);
  EXPECT_EQ(level->Speed, 120);
  Frame();  // the first ends
  EXPECT_EQ(level->Speed, 30);
  Frames(29);
  EXPECT_EQ(level->Speed, 30);
  Frame();  // the second ends last and wins
  EXPECT_EQ(level->Speed, 60);
}

// Two saved speeds are at work: the bonus holds 30, and the stop at the death holds the doubled 60
// in PrevSpeed. The bonus timer runs on through LifeLost and writes 30 over the halted 0 while
// Stopped stays true; continuing then writes PrevSpeed over that.
TEST_F(LevelManagerCatTest, ABonusThatEndsDuringTheDeathPauseMovesTheHaltedLevel) {
  level->InitialSpeed = 30;
  level->SpeedAcceleration = 0;
  Frame();
  level->TemporarilyMultiplySpeed(2, 1);
  Frames(10);
  KillFirstCharacter();
  EXPECT_TRUE(level->Stopped);
  EXPECT_EQ(level->Speed, 0);
  EXPECT_EQ(level->PrevSpeed, 60);
  Frames(60);
  EXPECT_EQ(level->Speed, 30);  // kept on purpose: the bonus restores what it saved
  EXPECT_TRUE(level->Stopped);
  EXPECT_EQ(game->Status(), Status::LifeLost);
  level->LifeLostAction();
  EXPECT_EQ(level->Speed, 60);  // LevelContinue: the speed the level had when it stopped
  EXPECT_FALSE(level->Stopped);
}

// The destroy delay of 0.5 s keeps the dead character around for about 30 frames, so later kills
// hit an object that still exists. They must change nothing: one death, one life taken from 3, one
// event.
TEST_F(LevelManagerCatTest, AKillRunsAtOnceAndRepeatedKillsTakeOneLife) {
  characterTemplate->Get<TestCharacter>()->destroyDelay = 0.5f;  // still alive for a while
  Frame();
  TestCharacter* cat = Character();
  // A handle that turns false once the object is destroyed; a plain pointer could not be tested
  // after that.
  eng::ObjectRef catObject = &cat->Object();
  level->KillCharacter(cat);
  level->KillCharacter(cat);  // a second collider in the same step
  EXPECT_EQ(cat->deaths, 1);
  EXPECT_EQ(game->Status(), Status::LifeLost);
  EXPECT_EQ(game->CurrentLives(), 2);
  for (int i = 0; i < 5; ++i) {
    Frame();
    level->KillCharacter(cat);  // touching on later frames
  }
  EXPECT_EQ(cat->deaths, 1);
  EXPECT_EQ(game->CurrentLives(), 2);
  EXPECT_EQ(trace.Count("event:LifeLost"), 1);
  // A kill that counts logs the status from before the death, so a single line means that the
  // repeated calls stopped before that point.
  EXPECT_EQ(log.Count(" Status is :GameInProgress"), 1);
  Frames(30);
  EXPECT_FALSE(catObject);
}

// TotalLives has to be set before the first frame, which copies it. The last death still goes
// through LifeLost first, so listeners of that event hear of it before GameOver. The comparisons
// look at the last two entries because the start of the run has left others before them.
TEST_F(LevelManagerCatTest, TheLastLifeRaisesLifeLostThenGameOverInTheSameFrame) {
  game->TotalLives = 1;
  Frames(20);
  KillFirstCharacter();
  Frame();
  std::vector<std::string> events = trace.Of("event");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"LifeLost", "GameOver"}));
  EXPECT_EQ(trace.FrameOf("event:LifeLost"), trace.FrameOf("event:GameOver"));
  std::vector<std::string> statuses = trace.Of("status");
  EXPECT_EQ(std::vector<std::string>(statuses.end() - 2, statuses.end()),
            (std::vector<std::string>{"LifeLost", "GameOver"}));
  EXPECT_EQ(game->CurrentLives(), 0);
  EXPECT_TRUE(gameOverScreen->ActiveSelf());
  EXPECT_EQ(gameOverText->Text(), game::GUIManagerCat::ScoreLine(game->Points()));
  EXPECT_EQ(log.Count(" Status is :GameInProgress"), 1);
}

// The kill comes after frame 31 has added its distance and scoring, yet the points return to what
// they were when that frame began. A death thus costs the gain of its own frame.
TEST_F(LevelManagerCatTest, ADeathSetsThePointsBackToThoseAtTheStartOfTheFrame) {
  Frames(30);
  const float atFrameStart = game->Points();  // the distance plus the scoring since
  Frame();
  EXPECT_NE(game->Points(), atFrameStart);
  KillFirstCharacter();
  EXPECT_EQ(game->Points(), atFrameStart);
}

// LifeLostAction does its work within the call: the new character, the status and the first number
// are there before another frame runs. That is why the restart takes exactly 2 * 60 = 120 frames.
// The level stays halted until the countdown ends, so the distance does not change.
TEST_F(LevelManagerCatTest, ContinueAfterALostLifeRestartsInPlaceAtTheSavedSpeed) {
  level->StartCountdown = 2;
  FramesUntil(Status::GameInProgress);
  Frames(30);
  // A handle, not a pointer: the new character may be allocated where the old one was.
  eng::Ref<TestCharacter> first = Character();
  // Read before the kill, which sets the speed to 0.
  const float speed = level->Speed;
  KillFirstCharacter();
  Frames(30);
  const float distance = level->DistanceTraveled;
  EXPECT_EQ(level->Speed, 0);

  level->LifeLostAction();
  EXPECT_TRUE(log.Contains("reset level"));
  EXPECT_FALSE(log.Contains("lifelost"));  // nobody subscribed
  ASSERT_EQ(level->CurrentPlayableCharacters.size(), 1u);
  ASSERT_NE(Character(), nullptr);
  EXPECT_FALSE(first == Character());  // another character than the dead one
  EXPECT_EQ(Character()->GetTransform().Position(), Vec3(-3, 1, 0));
  EXPECT_EQ(game->Status(), Status::BeforeGameStart);
  EXPECT_EQ(countdownText->Text(), "2");

  EXPECT_EQ(FramesUntil(Status::GameInProgress), 120);
  EXPECT_EQ(level->DistanceTraveled, distance);  // halted through the countdown
  EXPECT_FALSE(level->Stopped);
  EXPECT_FLOAT_EQ(level->Speed, speed);
  EXPECT_EQ(trace.Count("event:GameStart"), 2);
  EXPECT_EQ(trace.Count("event:PlayableCharactersInstantiated"), 2);
  EXPECT_EQ(game->CurrentLives(), 2);
}

TEST_F(LevelManagerCatTest, ContinueCallsTheLifeLostSubscribersFirst) {
  Frame();
  int calls = 0;
  // The order is checked from inside the subscriber: when it runs, the log must not yet hold
  // "reset level".
  level->onLifeLost.push_back([&] {
    EXPECT_FALSE(log.Contains("reset level"));
    ++calls;
  });
  KillFirstCharacter();
  level->LifeLostAction();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.Count("lifelost"), 1);
  EXPECT_EQ(log.Count("reset level"), 1);
}

// The cat of a restart can die before its countdown ends (the hazard that
// killed the last one still stands there): the countdown ends with it, the
// run waits in LifeLost, and the speed saved at the first stop survives.
TEST_F(LevelManagerCatTest, ADeathDuringTheRestartCountdownEndsItAndKeepsTheSavedSpeed) {
  level->StartCountdown = 3;
  FramesUntil(Status::GameInProgress);
  Frames(30);
  const float speed = level->Speed;
  KillFirstCharacter();
  level->LifeLostAction();
  // 100 frames into the new countdown of 180, "3" has had its 60 frames and "2" is showing, with
  // 80 frames still to go.
  Frames(100);
  EXPECT_EQ(countdownText->Text(), "2");
  KillFirstCharacter();
  EXPECT_EQ(game->Status(), Status::LifeLost);
  EXPECT_TRUE(log.Contains(" Status is :BeforeGameStart"));
  EXPECT_FALSE(countdownText->Enabled()) << "the stopped countdown leaves no number behind";
  // The level already stands at speed 0 when this cat dies. If the second stop saved that 0, the
  // next restart would have no speed to give back.
  EXPECT_FLOAT_EQ(level->PrevSpeed, speed) << "the second stop keeps the speed of the first";
  EXPECT_EQ(level->Speed, 0);

  Frames(400);  // long past where the old countdown would have ended
  EXPECT_EQ(game->Status(), Status::LifeLost);
  EXPECT_EQ(trace.Count("event:GameStart"), 1);
  // Stopping the countdown disables the label but leaves its last text, and no later step of the
  // old countdown has changed it to "1".
  EXPECT_EQ(countdownText->Text(), "2");

  level->LifeLostAction();  // the continue button works as after any death
  // The full 3 * 60 = 180 frames: continuing begins a new countdown instead of finishing the 80
  // frames left of the old one.
  EXPECT_EQ(FramesUntil(Status::GameInProgress), 180);
  ASSERT_NE(Character(), nullptr);
  EXPECT_FLOAT_EQ(level->Speed, speed);
  EXPECT_EQ(trace.Count("event:GameStart"), 2);
  EXPECT_EQ(game->CurrentLives(), 1);
}

// The guard keeps a late call from reviving a lost or paused game, and keeps a run in progress
// from raising GameStart twice. The countdown of 3 is there so that the first frame does not start
// the run by itself.
TEST_F(LevelManagerCatTest, LevelStartActsOnlyFromBeforeGameStart) {
  for (Status status : {Status::LifeLost, Status::GameOver, Status::Paused, Status::GameInProgress}) {
    SCOPED_TRACE(game::GameManagerCat::StatusName(status));
    level->StartCountdown = 3;
    Frame();
    game->SetStatus(status);
    const int starts = trace.Count("event:GameStart");
    level->LevelStart();
    EXPECT_EQ(game->Status(), status);
    EXPECT_EQ(trace.Count("event:GameStart"), starts);
  }
  game->SetStatus(Status::BeforeGameStart);
  level->LevelStart();
  EXPECT_EQ(game->Status(), Status::GameInProgress);
}

// The restart is complete when LifeLostAction returns, with no frame in between. The two GameStart
// events are those of the first frame and of this call.
TEST_F(LevelManagerCatTest, WithoutACountdownARestartStartsAtOnceFromLifeLost) {
  Frame();
  KillFirstCharacter();
  level->LifeLostAction();
  EXPECT_EQ(game->Status(), Status::GameInProgress);
  EXPECT_EQ(trace.Count("event:GameStart"), 2);
  EXPECT_FALSE(level->Stopped);
}

// The restart adds a scoring sequence to the one from the first start. Each frame sets the points
// to the distance and the sequences add theirs on top: 2 * 0.2 = 0.4. With scoring off, the next
// frame ends on the distance alone, so the earlier 0.4 is not carried along.
TEST_F(LevelManagerCatTest, EachLevelStartAddsAScoringSequenceAndTurningScoringOffStopsThemAll) {
  Frame();
  KillFirstCharacter();
  level->LifeLostAction();  // no countdown: starts again at once
  // The level is held still so that the coming frame adds scoring and no distance.
  level->SetSpeed(0);
  level->SpeedAcceleration = 0;
  level->PrevSpeed = 0;
  Frame();
  EXPECT_FLOAT_EQ(game->Points() - level->DistanceTraveled, 2 * 20 / 100.0f);
  game->AutoIncrementScore(false);
  Frame();
  EXPECT_EQ(game->Points(), level->DistanceTraveled);
}

// The countdown runs from frame 1 to frame 181. Paused at frame 30 it has 151 frames left, and the
// 600 paused frames take nothing from them. The bonus of 0.5 s likewise ends 30 frames after the
// resume, however long the pause was.
TEST_F(LevelManagerCatTest, PausingHoldsTheCountdownAndTheSpeedBonus) {
  level->StartCountdown = 3;
  Frames(30);
  game->Pause();
  Frames(600);
  EXPECT_EQ(countdownText->Text(), "3");
  EXPECT_EQ(game->Status(), Status::Paused);
  game->Pause();  // pressed again: resumes
  EXPECT_EQ(game->Status(), Status::BeforeGameStart);
  EXPECT_EQ(FramesUntil(Status::GameInProgress), 151);  // the 3 s resume where they stopped, at frame 30

  // Without acceleration the speed saved by the bonus can be compared exactly with the one it
  // restores.
  level->SpeedAcceleration = 0;
  const float speed = level->Speed;
  level->TemporarilyMultiplySpeed(2, 0.5f);
  game->Pause();
  Frames(100);
  EXPECT_EQ(level->Speed, 2 * speed);
  game->UnPause();
  Frames(30);
  EXPECT_EQ(level->Speed, speed);
}

// The vectors are half sizes, and touching counts as overlap. A box at x = 13 with half size 1
// begins at 12, the edge of the recycle zone (10 + 2), so it stays; at 13.01 it is wholly outside
// and is recycled. The death zone is not widened: 11 touches its edge at 10 and lives, 11.01 is
// dead. Being outside along one axis is enough, depth included.
TEST_F(LevelManagerCatTest, BoxesThatOnlyTouchTheZonesOverlap) {
  level->RecycleBounds = {Vec3(0, 0, 0), Vec3(10, 5, 1)};
  level->DeathBounds = {Vec3(0, 0, 0), Vec3(10, 5, 1)};
  struct Case {
    Vec3 center;
    bool recycled;  // with a destroy distance of 2: the zone reaches 12, 7, 3
    bool dead;
  };
  for (Case c : std::vector<Case>{{{13, 0, 0}, false, true},
                                  {{13.01f, 0, 0}, true, true},
                                  {{-13, 0, 0}, false, true},
                                  {{0, 8, 0}, false, true},
                                  {{0, 0, 4}, false, true},
                                  {{0, 0, 4.01f}, true, true},
                                  {{11, 0, 0}, false, false},
                                  {{11.01f, 0, 0}, false, true},
                                  {{0, 0, 0}, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.center.x << ", " << c.center.y << ", " << c.center.z);
    eng::Bounds object{c.center, Vec3(1, 1, 1)};
    EXPECT_EQ(level->CheckRecycleCondition(object, 2), c.recycled);
    EXPECT_EQ(level->CheckDeathCondition(object), c.dead);
  }
}

TEST_F(LevelManagerCatTest, TheControlSchemeShowsItsControlSetOnly) {
  using Controls = game::LevelManagerCat::Controls;
  struct Case {
    Controls scheme;
    bool single, leftRight;
  };
  for (Case c : std::vector<Case>{{Controls::SingleButton, true, false},
                                  {Controls::LeftRight, false, true},
                                  {Controls(7), false, false}}) {
    // Both sets are switched off before each case, so whatever is active afterwards was switched
    // on by this call. The value 7 matches neither scheme and leaves both off.
    singleButtonControls->SetActive(false);
    leftRightControls->SetActive(false);
    level->ControlScheme = c.scheme;
    level->ManageControlScheme();
    EXPECT_EQ(singleButtonControls->ActiveSelf(), c.single) << int(c.scheme);
    EXPECT_EQ(leftRightControls->ActiveSelf(), c.leftRight) << int(c.scheme);
  }
}

// The effect is a copy of the template and takes x and y from the camera, while the camera's z of
// -10 is replaced by 0.
TEST_F(LevelManagerCatTest, TheDeathEffectAppearsAtTheCameraOnTheGroundPlane) {
  eng::SceneObject* camera = world().CreateObject("Camera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPosition(Vec3(4, 2, -10));
  level->LifeLostExplosion = world().CreateObject("Boom", nullptr, eng::kSceneTemplates);
  Frame();
  KillFirstCharacter();
  eng::SceneObject* effect = world().FindByName("Boom (copy)");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetTransform().Position(), Vec3(4, 2, 0));
}

// "2", "1" and "Go" take 180 frames from frame 1, so the run starts in frame 181 with or without a
// label to show them. The single life makes the kill reach GameOver too, the other place where the
// HUD would be used.
TEST_F(LevelManagerCatTest, WithoutAHudTheRunGoesOnWithoutTheHudCalls) {
  RemoveGui();
  level->StartCountdown = 2;
  level->StartText = "Go";
  game->TotalLives = 1;
  EXPECT_EQ(FramesUntil(Status::GameInProgress), 181);
  KillFirstCharacter();
  EXPECT_EQ(game->Status(), Status::GameOver);
  EXPECT_EQ(trace.Count("event:GameOver"), 1);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

}  // namespace
