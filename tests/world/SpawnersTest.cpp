// Spawners: the gates, random scale and rotation, the distance spawner's gap
// range and chain (and its break on pauses), the timed spawner's timer and the
// linked spawner's end-to-end chain, on a small street built in code.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/Random.h"
#include "world/DistanceSpawner.h"
#include "world/LinkedSpawnedObject.h"
#include "world/LinkedSpawner.h"
#include "world/MultipleObjectPooler.h"
#include "world/SimpleObjectPooler.h"
#include "world/TimedSpawner.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

// The tests judge a spawner by its last copy, by its pool and by the "spawn" records in the trace,
// which hold the values as placed, before later moves. The level runs at 10 units a second, so a
// copy moves 10 * kDt in a frame.
class SpawnersTest : public WorldTest {
 protected:
  // A distance spawner at x with a pool of copies of `original` and gaps G
  // (minimum and maximum equal) at every speed.
  game::DistanceSpawner* Distance(eng::SceneObject* original, float x, float gap, int poolSize = 4) {
    eng::SceneObject* o = world().CreateObject("Spawner");
    o->GetTransform().SetPosition({x, 0, 0});
    auto* pool = o->Add<game::SimpleObjectPooler>();
    pool->GameObjectToPool = original;
    pool->PoolSize = poolSize;
    auto* spawner = o->Add<game::DistanceSpawner>();
    spawner->MinimumGapInitial = spawner->MaximumGapInitial = {gap, 0, 0};
    spawner->MinimumGapFinal = spawner->MaximumGapFinal = {gap, 0, 0};
    return spawner;
  }
  // The active copies of a spawner's pool, left to right.
  static std::vector<eng::SceneObject*> InPlay(const game::Spawner& spawner) {
    std::vector<eng::SceneObject*> out;
    // A reference can be empty once a test has destroyed the copy, so it is checked before use.
    // Copies waiting in the pool are left out, and sorting by x makes neighbours in the result
    // neighbours on the street.
    for (const auto& ref : spawner.Get<game::ObjectPooler>()->PooledObjects())
      if (ref.Get() && ref.Get()->ActiveInScene()) out.push_back(ref.Get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
      return a->GetTransform().Position().x < b->GetTransform().Position().x;
    });
    return out;
  }
  void SetStatus(Status s) { game->SetStatus(s); }
};

TEST_F(SpawnersTest, TheGapRangeSlidesFromInitialToFinalWithTheSpeed) {
  auto* spawner = Distance(MakeTemplate("T"), 20, 0);
  // Switched off because the ranges are read directly here and no copies are wanted. The sevens in
  // y and z are decoys: those parts of the range stay 1.
  spawner->Spawning = false;
  spawner->MinimumGapInitial = {4, 7, 7};
  spawner->MaximumGapInitial = {8, 7, 7};
  spawner->MinimumGapFinal = {12, 7, 7};
  spawner->MaximumGapFinal = {20, 7, 7};
  // Speed 20 between 10 and 30 is halfway, so the minimum is 4 + (12 - 4) / 2 = 8 and the maximum
  // 8 + (20 - 8) / 2 = 14. Speeds outside the range are held at its ends, and equal initial and
  // maximum speeds must not lead to a division by zero.
  struct Case {
    float initial, maximum, speed, min, max;
  } cases[] = {
      {10, 30, 10, 4, 8},    {10, 30, 30, 12, 20}, {10, 30, 20, 8, 14},
      {10, 30, 45, 12, 20},  // a bonus above the maximum keeps the final range
      {10, 30, 0, 4, 8},     // a stopped level keeps the initial range
      {10, 10, 25, 4, 8},    // no speed range: the initial gaps
  };
  Frame();
  for (const auto& test : cases) {
    level->InitialSpeed = test.initial;
    level->MaximumSpeed = test.maximum;
    level->Speed = test.speed;
    Frame();
    EXPECT_FLOAT_EQ(spawner->MinimumGap().x, test.min) << test.speed;
    EXPECT_FLOAT_EQ(spawner->MaximumGap().x, test.max) << test.speed;
    EXPECT_EQ(spawner->MinimumGap().y, 1);
    EXPECT_EQ(spawner->MaximumGap().z, 1);
  }
  eng::Destroy(levelObject);
  level->Speed = 20;  // gone with its object: no level manager any more
  Frame();
  EXPECT_FLOAT_EQ(spawner->MaximumGap().x, 8);
}

TEST_F(SpawnersTest, TheFirstCopyAfterTheStartAPauseOrALostLifeGoesAFullGapOut) {
  auto* spawner = Distance(MakeTemplate("T"), 20, 6);
  Frame();
  eng::SceneObject* first = spawner->LastSpawned();
  ASSERT_NE(first, nullptr);
  // With no copy to chain to, the gap is measured from the spawner: 20 + 6 = 26.
  EXPECT_EQ(first->GetTransform().Position(), eng::Vec3(26, 1, 1));
  for (Status broken : {Status::Paused, Status::LifeLost, Status::BeforeGameStart}) {
    SetStatus(broken);
    Frames(60);  // the copy on its way is far left by now
    EXPECT_EQ(spawner->LastSpawned(), nullptr) << "the chain is broken";
    SetStatus(Status::GameInProgress);
    Frame();
    ASSERT_NE(spawner->LastSpawned(), nullptr);
    EXPECT_EQ(spawner->LastSpawned()->GetTransform().Position(), eng::Vec3(26, 1, 1));
  }
  // A copy that is no longer active cannot serve as the anchor although the status never changed,
  // so the next one is again placed at 26 and recorded as not chained.
  spawner->LastSpawned()->SetActive(false);  // back in its pool: no anchor any more
  Frame();
  EXPECT_EQ(spawner->LastSpawned()->GetTransform().Position(), eng::Vec3(26, 1, 1));
  EXPECT_EQ(records.Of("spawn").back().Number("chained"), 0);
}

TEST_F(SpawnersTest, AfterABreakTheFirstCopyKeepsHalfItsGapFromTheCopyStillComing) {
  // The template is 2 wide. A break of one frame leaves the old copy close to x = 26 with its
  // right edge near 27, so a new copy placed at 26 would overlap it. It is moved out until 3
  // units, half of the gap of 6, lie between the edges. Three rounds and the first copy use the
  // pool of four.
  auto* spawner = Distance(MakeTemplate("T", 2), 20, 6);
  Frames(2);
  eng::SceneObject* forgotten = spawner->LastSpawned();
  for (int round = 0; round < 3; ++round) {
    SetStatus(Status::Paused);
    Frame();
    SetStatus(Status::GameInProgress);
    Frame();
    eng::SceneObject* next = spawner->LastSpawned();
    ASSERT_NE(next, forgotten);
    EXPECT_NEAR(records.Of("spawn").back().Number("gap"), 3, 1e-4) << "as placed, round " << round;
    // The older copy made this frame's step after the placement; the new one did not.
    EXPECT_NEAR(Left(*next) - Right(*forgotten), 3 + 10 * kDt, 1e-4) << "round " << round;
    forgotten = next;
  }
}

TEST_F(SpawnersTest, EqualGapsLeaveExactlyHalfAGapAlsoBetweenReusedCopies) {
  // Small bounds send copies back to the pool soon after they pass, so a pool of three is used
  // several times over in the 600 frames.
  level->RecycleBounds = {{0, 0, 0}, {10, 10, 10}};
  auto* spawner = Distance(MakeTemplate("T"), 0, 6, 3);
  int checked = 0;
  for (int n = 0; n < 600; ++n) {
    Frame();
    const auto copies = InPlay(*spawner);
    // Neighbours are compared in each frame and not just when placed, so a reused copy that moved
    // a step too many or too few would show.
    for (size_t i = 1; i < copies.size(); ++i, ++checked)
      ASSERT_NEAR(Left(*copies[i]) - Right(*copies[i - 1]), 3, 1e-3) << "frame " << n;
  }
  // Guards against a loop that passes because there was nothing to compare; 600 frames must give
  // more than 1000 neighbouring pairs.
  EXPECT_GT(checked, 1000);
  const size_t copies = spawner->Get<game::ObjectPooler>()->PooledObjects().size();
  EXPECT_GT(records.Of("spawn").size(), 2 * copies) << "copies went back and came again";
  for (const auto& r : records.Of("spawn"))
    if (r.Number("chained") == 1) {
      EXPECT_NEAR(r.Number("gap"), 3, 1e-3);
    }
}

TEST_F(SpawnersTest, ACopyWithoutWidthIsFollowedAsSoonAsItsCentrePassesTheSpawner) {
  // With a width of 0, right edge and centre coincide, and the chain continues when the centre is
  // below the spawner's 0. The copy starts at 6 and needs about 36 frames at 10 units a second;
  // the limit of 120 ends the loop if no second copy comes.
  auto* spawner = Distance(MakeTemplate("Dot", 0), 0, 6);
  Frame();
  eng::SceneObject* first = spawner->LastSpawned();
  int frames = 0;
  while (spawner->LastSpawned() == first && frames++ < 120) Frame();
  const float x = first->GetTransform().Position().x;
  EXPECT_LT(x, 0);
  // The spawner saw it past on the frame's start, and the copy made that frame's step.
  EXPECT_GT(x, -2 * 10 * kDt - 1e-4f) << "followed on the first frame past the spawner";
}

TEST_F(SpawnersTest, DrawsComeInOrderUnchainedGapFirstChainedGapLast) {
  eng::SceneObject* o = world().CreateObject("Spawner");
  auto* pool = o->Add<game::MultipleObjectPooler>();
  // Two templates with three copies each make a pool of six, which is why the replay picks an
  // index from 0 to 5.
  pool->GameObjectsToPool = {eng::ObjectRef(MakeTemplate("A")), eng::ObjectRef(MakeTemplate("B"))};
  pool->PoolSize = {3, 3};
  auto* spawner = o->Add<game::DistanceSpawner>();
  spawner->MinimumGapInitial = spawner->MinimumGapFinal = {4, 0, 0};
  spawner->MaximumGapInitial = spawner->MaximumGapFinal = {10, 0, 0};
  spawner->MinimumSize = {1, 1, 1};
  spawner->MaximumSize = {2, 3, 1};
  spawner->MaximumRotation = {0, 0, 30};
  // Equal clamps pin y and z, so the drawn gap shows in x alone.
  spawner->MinimumYClamp = spawner->MaximumYClamp = 0;
  spawner->MinimumZClamp = spawner->MaximumZClamp = 0;
  // Repeats the spawner's draws call by call: gap, copy, three scales and three rotation angles,
  // with the gap moved to the end for a chained copy. The draws whose range has no width are
  // repeated too, so that both sequences stay in step. Adding, dropping or reordering a draw in
  // the spawner makes this test fail.
  auto replay = [](bool chained, int taken) {
    struct Draws {
      float gap;
      int pick;
      eng::Vec3 scale;
      float angle;
    } d{};
    if (!chained) d.gap = eng::Random::Range(4.0f, 10.0f), eng::Random::Range(1.0f, 1.0f), eng::Random::Range(1.0f, 1.0f);
    // A copy already in play cannot be taken, so its index is drawn again, and each rejected draw
    // uses up a value too. Passing -1 means that all copies are free.
    d.pick = eng::Random::Range(0, 6);
    while (d.pick == taken) d.pick = eng::Random::Range(0, 6);
    d.scale.x = eng::Random::Range(1.0f, 2.0f);
    d.scale.y = eng::Random::Range(1.0f, 3.0f);
    d.scale.z = eng::Random::Range(1.0f, 1.0f);
    eng::Random::Range(0.0f, 0.0f), eng::Random::Range(0.0f, 0.0f);
    d.angle = eng::Random::Range(0.0f, 30.0f);
    if (chained) d.gap = eng::Random::Range(4.0f, 10.0f), eng::Random::Range(1.0f, 1.0f), eng::Random::Range(1.0f, 1.0f);
    return d;
  };
  eng::Random::Seed(42);
  Frame();  // the fill, the level's start, then the first copy
  // The same seed is set twice, first for the spawner's frame and then for the replay, so both
  // read the same values. This works as long as nothing else draws before the spawner in that
  // frame.
  eng::Random::Seed(42);
  const auto first = replay(false, -1);
  eng::SceneObject* a = spawner->LastSpawned();
  ASSERT_EQ(a, pool->PooledObjects()[size_t(first.pick)].Get());
  EXPECT_NEAR(a->GetTransform().Position().x, first.gap, 1e-5);
  EXPECT_NEAR(a->GetTransform().LocalScale().y, first.scale.y, 1e-6);
  EXPECT_NEAR(a->GetTransform().EulerAngles().z, first.angle, 1e-3);

  // The spawner looks before the copy moves: it chains on the frame after this loop.
  while (a->GetTransform().Position().x >= -a->Get<game::PoolableObject>()->Size.x * 0.5f) Frame();
  ASSERT_EQ(spawner->LastSpawned(), a);
  // Seeded directly before the frame in which the chained copy is placed, so its draws are the
  // first of the new sequence.
  eng::Random::Seed(7);
  Frame();
  ASSERT_NE(spawner->LastSpawned(), a) << "chained on this frame";
  eng::Random::Seed(7);
  const auto second = replay(true, first.pick);
  eng::SceneObject* b = spawner->LastSpawned();
  EXPECT_EQ(b, pool->PooledObjects()[size_t(second.pick)].Get());
  EXPECT_NEAR(b->GetTransform().LocalScale().x, second.scale.x, 1e-6);
  EXPECT_NEAR(Left(*b) - Right(*a), second.gap * 0.5f, 1e-3);
}

TEST_F(SpawnersTest, ScalesAreDrawnPerAxisOrAsOneFactor) {
  auto* spawner = Distance(MakeTemplate("T"), 0, 6);
  // The ranges for y and z do not overlap the one for x. If either axis were drawn by itself it
  // would be at least 5, so equality with x proves that a single factor was used.
  spawner->MinimumSize = {1, 5, 5};
  spawner->MaximumSize = {2, 9, 9};
  spawner->PreserveRatio = true;
  for (int n = 0; n < 300; ++n) Frame();
  int seen = 0;
  for (const auto& ref : spawner->Get<game::ObjectPooler>()->PooledObjects()) {
    const eng::Vec3 s = ref.Get()->GetTransform().LocalScale();
    // Copies still waiting in the pool may never have been scaled and say nothing about the draw.
    if (!ref.Get()->ActiveInScene()) continue;
    ++seen;
    EXPECT_GE(s.x, 1);
    EXPECT_LE(s.x, 2);
    EXPECT_EQ(s.y, s.x);
    EXPECT_EQ(s.z, s.x);
  }
  EXPECT_GT(seen, 1);
}

TEST_F(SpawnersTest, GatesInitialDelayStatusAndSwitchHoldCopiesBack) {
  auto* spawner = Distance(MakeTemplate("T"), 0, 6);
  spawner->InitialDelay = 3;
  // At 60 frames a second, 179 frames are just short of 3 s, and two more pass it.
  Frames(179);
  EXPECT_TRUE(records.Of("spawn").empty()) << "not during the first 3 seconds";
  Frames(2);
  EXPECT_EQ(records.Of("spawn").size(), 1u);

  spawner->Spawning = false;
  // Without its anchor the spawner would place a copy in the next frame, so what holds it back for
  // these ten frames is the switch. The last copy is destroyed again further down for the same
  // reason.
  eng::Destroy(spawner->LastSpawned());
  Frames(10);
  EXPECT_EQ(records.Of("spawn").size(), 1u);
  spawner->Spawning = true;
  spawner->OnlySpawnWhileGameInProgress = false;
  SetStatus(Status::GameOver);
  Frame();
  EXPECT_EQ(records.Of("spawn").size(), 2u) << "the status gate can be opened";

  spawner->OnlySpawnWhileGameInProgress = true;
  eng::Destroy(&game->Object());
  eng::Destroy(spawner->LastSpawned());
  Frames(10);
  EXPECT_EQ(records.Of("spawn").size(), 2u) << "no game manager: the gate stays shut";
}

TEST_F(SpawnersTest, MisconfiguredSpawnersSpawnNothingAndSayWhy) {
  auto* lonely = world().CreateObject("Lonely")->Add<game::DistanceSpawner>();
  // This template lacks the PoolableObject component, while Lonely has no pool at all. They are
  // reported differently: the missing pool must be logged once in 30 frames, the missing component
  // at least once.
  eng::SceneObject* bare = world().CreateObject("Bare", nullptr, eng::kSceneTemplates);
  Distance(bare, 0, 6);
  Frames(30);
  EXPECT_EQ(log.Count("The spawner Lonely has no ObjectPooler on its object; nothing is spawned."), 1);
  EXPECT_EQ(lonely->LastSpawned(), nullptr);
  EXPECT_GE(Errors("Spawner is trying to spawn objects that don't have a PoolableObject component."), 1);
  EXPECT_TRUE(records.Of("spawn").empty());
}

TEST_F(SpawnersTest, OnSpawnCompleteIsRaisedOncePerPlacedCopy) {
  auto* spawner = Distance(MakeTemplate("T"), 0, 6, 20);
  // The pool has to be filled before its copies can be subscribed to. This frame also places the
  // first copy, which the count of earlier records taken below leaves out.
  Frame();
  int raised = 0;
  for (const auto& ref : spawner->Get<game::ObjectPooler>()->PooledObjects())
    ref.Get()->Get<game::PoolableObject>()->SubscribeOnSpawnComplete([&] { ++raised; });
  const size_t before = records.Of("spawn").size();
  // In 120 frames the street moves 20 units and each copy takes up at least 3, so the pool of 20
  // is large enough for new copies to be ones already subscribed to.
  Frames(120);
  EXPECT_EQ(size_t(raised), records.Of("spawn").size() - before);
  EXPECT_GT(raised, 1);
}

TEST_F(SpawnersTest, ATimedSpawnerKeepsItsTimerWhileTheGateIsShut) {
  eng::SceneObject* o = world().CreateObject("Birds");
  o->GetTransform().SetPosition({10, 0, 0});
  o->Add<game::SimpleObjectPooler>()->GameObjectToPool = MakeTemplate("Bird");
  auto* spawner = o->Add<game::TimedSpawner>();
  spawner->MinSpawnTime = spawner->MaxSpawnTime = 0.5f;
  spawner->MinPosition = {0, 1, 0};
  spawner->MaxPosition = {2, 3, 0};
  int raised = 0;
  Frame();
  for (const auto& ref : o->Get<game::ObjectPooler>()->PooledObjects())
    ref.Get()->Get<game::PoolableObject>()->SubscribeOnSpawnComplete([&] { ++raised; });
  Frames(30);
  ASSERT_EQ(records.Of("spawn").size(), 1u) << "first after MinSpawnTime";
  SetStatus(Status::Paused);
  // A pause of 60 frames covers two periods of 0.5 s. The total of 2 after the resume shows that
  // periods which ended behind the shut gate are not made up for.
  Frames(60);
  EXPECT_EQ(records.Of("spawn").size(), 1u);
  SetStatus(Status::GameInProgress);
  Frames(31);
  const auto spawns = records.Of("spawn");
  EXPECT_EQ(spawns.size(), 2u) << "the timer ran on through the shut gate";
  EXPECT_EQ(raised, 2);
  for (const auto& r : spawns) {
    // The spawner is at 10 and the offset from 0 to 2, which gives 10 to 12; the lower bound
    // allows for one frame's move to the left.
    EXPECT_GE(r.Number("x"), 10 - 10 * kDt);
    EXPECT_LE(r.Number("x"), 12);
    EXPECT_GE(r.Number("y"), 1);
    EXPECT_LE(r.Number("y"), 3);
  }
}

TEST_F(SpawnersTest, ALinkedSpawnerLaysCopiesEndToEndFromItsOwnPosition) {
  eng::SceneObject* tile = MakeTemplate("Tile", 2);
  auto* link = tile->Add<game::LinkedSpawnedObject>();
  // The entry of a new tile is laid on the exit of the last one: with the last at 5 its exit is at
  // 6, and an entry at -1 puts the next centre at 7.
  link->In = {-1, 0, 0};
  link->Out = {1, 0, 0};
  level->RecycleBounds = {{0, 0, 0}, {10, 10, 10}};  // the 20 copies of the fill serve
  eng::SceneObject* o = world().CreateObject("Road");
  o->GetTransform().SetPosition({5, 0, 0});
  o->Add<game::SimpleObjectPooler>()->GameObjectToPool = tile;
  auto* spawner = o->Add<game::LinkedSpawner>();
  Frames(2);
  const auto spawns = records.Of("spawn");
  ASSERT_GE(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].Number("x"), 5) << "a chain starts at the spawner";
  EXPECT_EQ(spawns[1].Number("x"), 7);
  Frames(300);
  const auto copies = InPlay(*spawner);
  ASSERT_GT(copies.size(), 4u);
  for (const auto& r : records.Of("spawn"))
    if (r.Has("gap")) {
      EXPECT_NEAR(r.Number("gap"), 0, 1e-3) << "exit meets entry";
    }
  // A copy used for the first time starts its moves on the next frame (its
  // first-frame hook comes after the physics step that placed it).
  for (size_t i = 1; i < copies.size(); ++i) {
    const float step = copies[i]->GetTransform().Position().x - copies[i - 1]->GetTransform().Position().x;
    EXPECT_GE(step, 2 - 1e-3);
    EXPECT_LE(step, 2 + 10 * kDt + 1e-3);
  }
  EXPECT_GE(copies.back()->GetTransform().Position().x, 5) << "always one tile at or past the spawner";

  SetStatus(Status::LifeLost);
  Frames(5);
  EXPECT_EQ(spawner->LastSpawned(), nullptr);
  SetStatus(Status::GameInProgress);
  Frames(2);
  // Two copies are placed in the two frames after the resume, so the last record but one is the
  // start of the new chain, back at the spawner's own 5.
  EXPECT_EQ(records.Of("spawn")[records.Of("spawn").size() - 2].Number("x"), 5);
}

}  // namespace
}  // namespace world_test
