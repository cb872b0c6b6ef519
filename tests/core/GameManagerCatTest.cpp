// The game state: lives and shards, automatic scoring, pause and resume.
#include <cstdint>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "core/EventManager.h"
#include "core/RunCoreFixture.h"
#include "platform/base/Trace.h"

using namespace run_core_test;
using game::GameManagerCat;

namespace {

// The game state alone, with no level manager and no HUD.
class GameManagerCatTest : public testing_support::EngineTest {
 protected:
  using Status = game::GameStatus;
  // The types are registered before the component is added. No frame has run yet, so a test can
  // still set fields such as TotalLives and TimeScale for the first frame to pick up.
  GameManagerCatTest() {
    RegisterTestTypes();
    game = world().CreateObject("GameManager")->Add<GameManagerCat>();
  }
  // Points added over some frames; a 0.01 s wait resumes once per frame.
  float PointsAfterFrames(int frames) {
    // Measuring the difference keeps points scored earlier in the test, such as those added at
    // once by AutoIncrementScore, out of the result.
    float before = game->Points();
    Frames(frames);
    return game->Points() - before;
  }
  TraceRecorder trace;
  GameManagerCat* game;
};

TEST_F(GameManagerCatTest, FirstFrameTakesTheLivesAndTheTimeScaleFromTheScene) {
  game->TotalLives = 5;
  game->TimeScale = 0.5f;
  // The count is still zero here because TotalLives is only copied into the current lives on the
  // first frame.
  EXPECT_EQ(game->CurrentLives(), 0);
  Frame();
  EXPECT_EQ(game->CurrentLives(), 5);
  EXPECT_EQ(eng::Time::Scale(), 0.5f);
  EXPECT_EQ(game->Status(), Status::BeforeGameStart);
  EXPECT_EQ(GameManagerCat::Instance(), game);
}

TEST_F(GameManagerCatTest, ShardsTurnIntoLivesByIntegerDivision) {
  struct Case {
    int shardsPerLife, shards, livesGained, shardsLeft;
  };
  // With 9 per life, 20 shards give 20 / 9 = 2 lives and leave 2. A rate of zero or below converts
  // nothing and keeps the shards, so there is no division by zero.
  for (Case c : std::vector<Case>{{9, 20, 2, 2}, {9, 9, 1, 0}, {9, 8, 0, 8}, {1, 3, 3, 0},
                                  {0, 5, 0, 5}, {-3, 5, 0, 5}}) {
    SCOPED_TRACE(testing::Message() << c.shards << " shards, " << c.shardsPerLife << " per life");
    game->LifeShards2Life = c.shardsPerLife;
    // The cases share one game, so the lives go back to 3 each time and a gain from one case can't
    // leak into the next.
    game->SetLives(3);
    game->SetCurrentLifeShards(c.shards);
    EXPECT_EQ(game->CurrentLives(), 3 + c.livesGained);  // not capped at TotalLives
    EXPECT_EQ(game->CurrentLifeShards(), c.shardsLeft);
  }
}

// The lives as the trace tells them: one record a change (the scene's count
// at the start, a lost life, a ninth shard), none for a call that leaves the
// count as it was.
TEST_F(GameManagerCatTest, EveryChangeOfTheLivesIsATraceRecord) {
  struct Lives : eng::TraceSink {
    std::vector<int64_t> values;
    void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
      // std::get throws unless the record's first field holds an int64_t, so a change of that type
      // fails the test too.
      if (kind == "lives") values.push_back(std::get<int64_t>(fields.begin()->value));
    }
  } lives;
  eng::Trace::SetSink(&lives);
  Frame();
  game->LoseLives(1);
  game->SetLives(2);
  game->SetCurrentLifeShards(9);
  game->SetCurrentLifeShards(4);
  game->LoseLives(0);
  // The sink is a plain pointer to a local, so the fixture's recorder is put back before `lives`
  // goes out of scope.
  eng::Trace::SetSink(&trace);
  // The start gives 3, the lost life 2, and the nine shards one life more, 3. SetLives(2) at 2,
  // four shards and a loss of 0 change nothing.
  EXPECT_EQ(lives.values, (std::vector<int64_t>{3, 2, 3}));
}

TEST_F(GameManagerCatTest, LosingLivesIsNotFloored) {
  Frame();
  game->LoseLives(2);
  game->LoseLives(2);
  // 3 - 2 - 2 = -1.
  EXPECT_EQ(game->CurrentLives(), -1);
}

TEST_F(GameManagerCatTest, PauseTwiceTogglesBackToTheSavedScaleAndStatus) {
  game->TimeScale = 0.75f;
  Frame();
  game->SetStatus(Status::GameInProgress);
  game->Pause();
  EXPECT_EQ(eng::Time::Scale(), 0.0f);
  EXPECT_EQ(game->Status(), Status::Paused);
  game->Pause();
  EXPECT_EQ(eng::Time::Scale(), 0.75f);
  EXPECT_EQ(game->Status(), Status::GameInProgress);
  // The second Pause call resumes, so it raises no further Pause event.
  EXPECT_EQ(trace.Count("event:Pause"), 1);
  EXPECT_EQ(trace.Of("status"),
            (std::vector<std::string>{"GameInProgress", "Paused", "GameInProgress"}));
}

TEST_F(GameManagerCatTest, UnPauseRestoresWhatTheLastPauseSaved) {
  Frame();  // saves the scene's time scale, 1
  game->SetStatus(Status::LifeLost);
  game->SetTimeScale(0.3f);
  game->UnPause();  // no pause yet
  // Without a pause, the saved values are the ones from the start, and they replace both LifeLost
  // and the 0.3 scale.
  EXPECT_EQ(game->Status(), Status::BeforeGameStart);
  EXPECT_EQ(eng::Time::Scale(), 1.0f);

  game->SetStatus(Status::GameInProgress);
  game->Pause();
  game->UnPause();
  game->SetStatus(Status::GameOver);
  // Resuming does not clear the saved status, so a second UnPause brings back GameInProgress even
  // over GameOver.
  game->UnPause();
  EXPECT_EQ(game->Status(), Status::GameInProgress);
}

TEST_F(GameManagerCatTest, ResetStartsTheGameWithoutTouchingTheEngineScale) {
  game->TimeScale = 0.5f;
  Frame();
  game->AddPoints(12);
  game->Reset();
  EXPECT_EQ(game->Points(), 0.0f);
  // Only the field returns to 1; the engine keeps the 0.5 it took on the first frame.
  EXPECT_EQ(game->TimeScale, 1.0f);
  EXPECT_EQ(eng::Time::Scale(), 0.5f);
  EXPECT_EQ(game->Status(), Status::GameInProgress);
  EXPECT_EQ(trace.Of("event"), (std::vector<std::string>{"GameStart"}));
}

TEST_F(GameManagerCatTest, EachAutoScoringSequenceAddsAHundredthOfTheRatePerFrame) {
  Frame();
  game->SetPointsPerSecond(20);
  game->SetStatus(Status::GameInProgress);
  game->AutoIncrementScore(true);  // adds at once
  // 20 points per second / 100 = 0.2 a step, so ten frames add 2.0, and 4.0 with two sequences
  // running.
  EXPECT_FLOAT_EQ(game->Points(), 0.2f);
  EXPECT_NEAR(PointsAfterFrames(10), 2.0f, 1e-4f);
  game->AutoIncrementScore(true);  // a second one, the first keeps running
  EXPECT_NEAR(PointsAfterFrames(10), 4.0f, 1e-4f);
  game->AutoIncrementScore(false);  // stops them all
  EXPECT_FLOAT_EQ(PointsAfterFrames(10), 0.0f);
}

TEST_F(GameManagerCatTest, AutoScoringAddsOnlyWhileInProgressAndNotWhilePaused) {
  Frame();
  game->SetPointsPerSecond(20);
  // Started once, before the game is in progress: the sequence survives the statuses that score
  // nothing and is the same one that scores at the end.
  game->AutoIncrementScore(true);
  for (Status s : {Status::BeforeGameStart, Status::LifeLost, Status::GameOver}) {
    game->SetStatus(s);
    EXPECT_EQ(PointsAfterFrames(5), 0.0f) << GameManagerCat::StatusName(s);
  }
  game->SetStatus(Status::GameInProgress);
  game->Pause();
  EXPECT_EQ(PointsAfterFrames(5), 0.0f);
  game->SetStatus(Status::GameInProgress);  // in progress, yet still paused: the waits hold
  EXPECT_EQ(PointsAfterFrames(5), 0.0f);
  game->UnPause();
  game->SetStatus(Status::GameInProgress);
  // Five frames at 0.2 each.
  EXPECT_NEAR(PointsAfterFrames(5), 1.0f, 1e-4f);
}

TEST_F(GameManagerCatTest, PauseShowsAndHidesThePauseScreen) {
  auto* gui = world().CreateObject("GUI")->Add<game::GUIManagerCat>();
  auto* pause = world().CreateObject("Pause");
  pause->SetActive(false);
  // Set before the first frame, with the screen inactive, so the check below passes only if Pause
  // itself showed it.
  gui->PauseScreen = pause;
  Frame();
  game->SetStatus(Status::GameInProgress);
  game->Pause();
  EXPECT_TRUE(pause->ActiveSelf());
  game->Pause();
  EXPECT_FALSE(pause->ActiveSelf());
}

}  // namespace
