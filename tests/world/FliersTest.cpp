// The flying characters and their columns: hanging still until the run
// starts, flapping with a cooldown, the dragon's blink, immunity and ground
// death, the columns' placement in the sky band, and the touch kill zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "hazards/KillsPlayerOnTouch.h"
#include "kit/RigidbodyInterface.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/base/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/time/Clock.h"
#include "world/Dragon.h"
#include "world/Flappy.h"
#include "world/FlappyCloudPenguin.h"
#include "world/PoolableObject.h"
#include "world/ScrollingFixture.h"

namespace scrolling_test {
namespace {

using Status = game::GameStatus;

// "Jumping=true" and the like, with the object and frame they came in.
class Params : public eng::TraceSink {
 public:
  Params() { eng::Trace::SetSink(this); }
  ~Params() override { eng::Trace::SetSink(nullptr); }
  // Builds one line per animator parameter change. Only bool values are spelt out; a float such as
  // VerticalSpeed leaves the part after = empty, so those lines can't be told apart by value.
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
    if (kind != "param") return;
    std::string object, name, value;
    for (const auto& f : fields) {
      // std::get throws if the field holds another type, so this relies on object and name being
      // sent as text.
      if (f.name == "object") object = std::string(std::get<std::string_view>(f.value));
      if (f.name == "name") name = std::string(std::get<std::string_view>(f.value));
      if (f.name == "value")
        if (auto* b = std::get_if<bool>(&f.value)) value = *b ? "true" : "false";
    }
    lines.push_back(object + " " + name + "=" + value);
  }
  // Compares the whole line, so the object's name must match exactly, including any "(copy)"
  // suffix.
  int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
  std::vector<std::string> lines;
};

// Sets up ground and a level whose characters each test supplies as templates. The level makes the
// playing copies, so tests set fields on a template before the first frame and then fetch the live
// copy through Current.
class FliersTest : public ScrollingTest {
 protected:
  FliersTest() {
    // Only the parameters the fliers write are declared, with a single state, since the tests
    // watch parameters and not pictures.
    eng::AnimationLibrary::Provide("test/flier", R"({"parameters": [
      {"name": "Grounded", "type": "bool"}, {"name": "VerticalSpeed", "type": "float"},
      {"name": "Jumping", "type": "bool"}], "layers": [{"states": [{"name": "fly"}]}]})");
    eng::AnimationLibrary::Provide("test/boom", R"({"parameters": [{"name": "Grounded", "type": "bool"}],
      "layers": [{"states": [{"name": "wait"}]}]})");
    Ground(-3);
    level = AddLevel(10);
    // The start height of 1 is the value the tests compare Y with to tell hanging from falling.
    level->StartingPosition->GetTransform().SetPosition({-4, 1, 0});
  }

  eng::SceneObject* FlierTemplate(const std::string& name) {
    // Placed among the scene templates: it is a pattern to copy from, not a character in play.
    eng::SceneObject* t = world().CreateObject(name, nullptr, eng::kSceneTemplates);
    // The tag matters to the kill zone, which ignores an untagged object.
    t->SetTag("Player");
    t->SetLayer(eng::Layers::NameToLayer("Player"));
    t->Add<eng::PhysicsBody>()->fixedRotation = true;
    t->Add<eng::BoxCollider>()->size = {1, 0.8f};
    t->Add<game::RigidbodyInterface>();
    t->Add<eng::SpriteRenderer>()->sprite = eng::Sprite::Describe("test/" + name, "", {120, 100});
    t->Add<eng::AnimationController>()->controller = "test/flier";
    return t;
  }
  game::Flappy* FlappyTemplate() {
    auto* flappy = FlierTemplate("Flappy")->Add<game::Flappy>();
    flappy->FlapForce = {0, 6, 0};
    // 0.3 seconds is 18 frames, so a flap 5 frames after the last one is refused and one 25 frames
    // after it is accepted.
    flappy->CooldownBetweenFlaps = 0.3f;
    return flappy;
  }
  // The flame is a child and so comes along with each copy of the dragon. The explosion is a
  // template of its own, copied only when the dragon dies.
  game::Dragon* DragonTemplate() {
    eng::SceneObject* t = FlierTemplate("Dragon");
    eng::SceneObject* flame = world().CreateObject("Flame", t);
    flame->Add<eng::AnimationController>()->controller = "test/flier";
    eng::SceneObject* explosion = world().CreateObject("Explosion", nullptr, eng::kSceneTemplates);
    explosion->Add<eng::AnimationController>()->controller = "test/boom";
    auto* dragon = t->Add<game::Dragon>();
    dragon->Flame = flame;
    dragon->Explosion = explosion;
    dragon->FlapForce = {0, 6, 0};
    dragon->CooldownBetweenFlaps = 0.3f;
    return dragon;
  }
  // Gives null both when the list is too short and when the character is of another class, so
  // check the result before use. After a death it also shows that the character has left the list.
  template <class C>
  C* Current(size_t i = 0) const {
    auto& list = level->CurrentPlayableCharacters;
    return i < list.size() ? dynamic_cast<C*>(list[i].Get()) : nullptr;
  }
  float Y(const eng::Component* c) const { return c->GetTransform().Position().y; }
  Status GameStatus() const { return game::GameManagerCat::Instance()->Status(); }
  int Explosions() {
    int n = 0;
    // The suffix restricts the count to copies, leaving out the template, which is named plain
    // "Explosion".
    world().ForEachObject([&](eng::SceneObject& o) { n += o.Name() == "Explosion (copy)"; });
    return n;
  }

  game::LevelManagerCat* level = nullptr;
};

TEST_F(FliersTest, AFlapperHangsUntilTheRunStartsThenFallsAndFlapsWithItsCooldown) {
  Params trace;
  // One second is 60 frames. The 31 frames run before the first height check stay inside the
  // countdown, and the 40 after it bring the total to 71, past its end.
  level->StartCountdown = 1;
  level->PlayableCharacters = {FlappyTemplate()};
  Frame();
  game::Flappy* flappy = Current<game::Flappy>();
  ASSERT_NE(flappy, nullptr);
  flappy->MainActionStart();  // before the run: nothing
  Frames(30);
  EXPECT_FLOAT_EQ(Y(flappy), 1) << "hangs still before \"GameStart\"";
  // Both spellings of the copy's name are summed, because a count of zero would also pass if the
  // name were simply wrong.
  EXPECT_EQ(trace.Count("Flappy(copy) Jumping=true") + trace.Count("Flappy (copy) Jumping=true"), 0);

  Frames(40);  // the countdown ends
  ASSERT_EQ(GameStatus(), Status::GameInProgress);
  Frames(10);
  EXPECT_LT(Y(flappy), 1) << "falls once the run started";
  auto* body = flappy->Get<eng::PhysicsBody>();
  flappy->MainActionStart();
  // The flapper was already falling, so adding to its speed would give less than 6. Exact equality
  // shows that the old velocity is discarded.
  EXPECT_EQ(body->Velocity(), eng::Vec2(0, 6)) << "the velocity is replaced";
  Frames(5);
  flappy->MainActionStart();  // within the cooldown
  // Five frames of gravity have taken the speed below 6, and a refused flap must not bring it back
  // up.
  EXPECT_LT(body->Velocity().y, 6);
  Frames(20);
  flappy->MainActionStart();
  EXPECT_EQ(body->Velocity(), eng::Vec2(0, 6));
  Frames(2);
  const std::string name = flappy->Name();
  // Three calls were made since the start and one fell within the cooldown, leaving two flaps.
  // Each sets Jumping and clears it again soon after.
  EXPECT_EQ(trace.Count(name + " Jumping=true"), 2) << "one per flap, the refused one none";
  EXPECT_EQ(trace.Count(name + " Jumping=false"), 2);

  game::GameManagerCat::Instance()->Pause();
  Frames(25);
  // Read after the pause has taken hold, so any difference below could come only from the refused
  // flap.
  const float before = body->Velocity().y;
  flappy->MainActionStart();
  EXPECT_EQ(body->Velocity().y, before) << "no flap while paused";
}

TEST_F(FliersTest, AFlapperPlacedAfterAContinueHangsUntilTheNextStart) {
  level->StartCountdown = 1;
  level->PlayableCharacters = {FlappyTemplate()};
  // 70 frames outlast the one-second countdown, so the kill happens during a run.
  Frames(70);
  ASSERT_EQ(GameStatus(), Status::GameInProgress);
  level->KillCharacter(Current<game::Flappy>());
  ASSERT_EQ(GameStatus(), Status::LifeLost);
  Frame();
  level->LifeLostAction();  // the continue button
  // Fetched again because the killed character is no longer the current one and its old pointer
  // must not be used.
  game::Flappy* next = Current<game::Flappy>();
  ASSERT_NE(next, nullptr);
  // The new countdown also lasts a second: at half a second the newcomer still hangs, and 40
  // frames later it has begun to fall.
  Frames(30);
  EXPECT_FLOAT_EQ(Y(next), 1);
  Frames(40);
  EXPECT_LT(Y(next), 1);
}

TEST_F(FliersTest, TheDragonBlinksIsImmuneThenExplodesOnceOnTheGroundAndDies) {
  Params trace;
  level->StartCountdown = 1;
  game::Dragon* dragonTemplate = DragonTemplate();
  // 1.5 seconds is longer than the countdown, so the dragon is still immune when the run begins.
  dragonTemplate->StartImmunityDuration = 1.5f;
  level->PlayableCharacters = {dragonTemplate};
  Frame();
  game::Dragon* dragon = Current<game::Dragon>();
  ASSERT_NE(dragon, nullptr);
  Frame();
  auto* renderer = dragon->Get<eng::SpriteRenderer>();
  auto* collider = dragon->Get<eng::BoxCollider>();
  // Immunity works by switching the collider off, so nothing can touch the dragon until it is
  // switched on again.
  EXPECT_FALSE(collider->Enabled()) << "immune from its first frame";
  bool blinked = false;
  // The blink alternates between colours, so a single frame could miss it. Twenty frames are
  // searched for the half-transparent white.
  for (int i = 0; i < 20; ++i) {
    Frame();
    blinked = blinked || renderer->materialColor == eng::Color(1, 1, 1, 0.5f);
  }
  EXPECT_TRUE(blinked) << "the first current character blinks";

  dragon->MainActionStart();
  EXPECT_EQ(dragon->Get<eng::PhysicsBody>()->Velocity(), eng::Vec2(0, 0)) << "no flap before the run";
  Frames(60);
  ASSERT_EQ(GameStatus(), Status::GameInProgress);
  // About 82 frames have passed, or 1.37 seconds: the run is on but immunity is not over. Immunity
  // holds back collisions, not flaps.
  dragon->MainActionStart();
  Frames(2);
  EXPECT_EQ(trace.Count("Flame Jumping=true"), 1) << "the flame flaps too";
  EXPECT_EQ(trace.Count("Flame Jumping=false"), 1);
  // Brings the total to about 94 frames, just beyond the 90 that 1.5 seconds take.
  Frames(10);
  EXPECT_TRUE(collider->Enabled()) << "immunity over";
  Frames(10);  // the last blink ends on the colour it began with
  EXPECT_EQ(renderer->materialColor, eng::Color::White());

  // Allows the fall five seconds at most, so a dragon that never lands fails the ASSERT instead of
  // looping for ever.
  int frames = 0;
  while (GameStatus() != Status::LifeLost && frames++ < 300) Frame();
  ASSERT_EQ(GameStatus(), Status::LifeLost) << "the ground is its death";
  EXPECT_EQ(Explosions(), 1);
  EXPECT_EQ(trace.Count("Explosion (copy) Grounded=true"), 1);
  // Half a second more gives a repeated ground contact time to show up as a second explosion or a
  // second lost life.
  Frames(30);
  EXPECT_EQ(Explosions(), 1) << "one explosion, one kill";
  EXPECT_EQ(game::GameManagerCat::Instance()->CurrentLives(), game::GameManagerCat::Instance()->TotalLives - 1);
}

TEST_F(FliersTest, ADragonWithNoCurrentCharacterToBlinkWarnsOnce) {
  game::Dragon* dragonTemplate = DragonTemplate();
  dragonTemplate->Explosion = nullptr;
  // Copied directly instead of by the level, so the dragon is in play while the level lists no
  // current character.
  eng::SceneObject* loose = eng::Clone(dragonTemplate->Object(), {0, 4, 0}, eng::Quat(1, 0, 0, 0));
  Frames(3);
  // The three frames must give one warning, not one per frame.
  EXPECT_EQ(log.Count("The dragon Dragon (copy) finds no current character to blink"), 1);
  EXPECT_NE(loose, nullptr);
}

class ColumnTest : public ScrollingTest {
 protected:
  // A pooled column 6 high in the band -3 .. 5 (middle 1), inactive as in a pool.
  game::FlappyCloudPenguin* Column() {
    eng::SceneObject* column = SpriteObject("CloudColumn", {1.8f, 6}, {12, 0, 0});
    // Switched off before the components are added, so they first become active in Spawn, with
    // their fields already set.
    column->SetActive(false);
    auto* poolable = column->Add<game::PoolableObject>();
    poolable->BoundsBasedOn = game::WaysToDetermineBounds::Renderer;
    auto* penguin = column->Add<game::FlappyCloudPenguin>();
    penguin->SkyBottomY = -3;
    penguin->SkyTopY = 5;
    return penguin;
  }
  // What a spawner does: place, activate, announce.
  void Spawn(game::FlappyCloudPenguin* column, float y) {
    // Switching off first makes each spawn a full disable and enable, as when a pool reuses the
    // column.
    column->Object().SetActive(false);
    column->Object().GetTransform().SetPosition({12, y, 3});
    column->Object().SetActive(true);
    // Must follow the activation: the column listens only while active, so an earlier announcement
    // would reach no one.
    column->Object().Get<game::PoolableObject>()->TriggerOnSpawnComplete();
  }
};

TEST_F(ColumnTest, AColumnHangsMirroredFromTheTopOrStandsOnTheBottomReachingInRandomly) {
  game::FlappyCloudPenguin* column = Column();
  eng::Transform& t = column->Object().GetTransform();
  // The reach is random, so 40 rounds test its limits rather than one lucky value.
  for (int i = 0; i < 40; ++i) {
    Spawn(column, 3);
    EXPECT_EQ(t.LocalScale(), eng::Vec3(1, -1, 1));
    // Spawned at 3, above the middle 1, the column hangs from the top. Half its height is 3, so a
    // centre between 4 and 7 puts its lower edge between 1 and 4, reaching 1 to 4 units into the
    // band from 5. The small margin absorbs float rounding.
    EXPECT_GE(t.Position().y, 5 + 3 - 4 - 1e-4f);
    EXPECT_LE(t.Position().y, 5 + 3 - 1 + 1e-4f);
    // Spawn placed it at depth 3, which must be reset to 0 while x stays where the spawner put it.
    EXPECT_FLOAT_EQ(t.Position().z, 0);
    EXPECT_FLOAT_EQ(t.Position().x, 12);
    Spawn(column, -1);
    EXPECT_EQ(t.LocalScale(), eng::Vec3(1, 1, 1));
    // The same reach from below: a centre between -5 and -2 puts the upper edge between -2 and 1,
    // again 1 to 4 units in from the bottom at -3.
    EXPECT_GE(t.Position().y, -3 - 3 + 1 - 1e-4f);
    EXPECT_LE(t.Position().y, -3 - 3 + 4 + 1e-4f);
  }
  // After 80 disable and enable rounds there is still one listener, so each disabling removed what
  // the enabling added.
  EXPECT_EQ(column->Object().Get<game::PoolableObject>()->OnSpawnCompleteCount(), 1u) << "subscribed once";
  column->Object().SetActive(false);
  EXPECT_EQ(column->Object().Get<game::PoolableObject>()->OnSpawnCompleteCount(), 0u);
}

TEST_F(ColumnTest, AFreshCopysFirstSpawnPicksItsSideAgainstTheBandsMiddle) {
  game::FlappyCloudPenguin* column = Column();
  Spawn(column, 0.5f);  // before any first frame; above 0 but below the middle 1
  // Half of -3 plus 5 is 1. No frame has run, so the middle must be worked out by the time of the
  // first spawn; a middle still at 0 would hang this column from the top.
  EXPECT_FLOAT_EQ(column->MiddleY(), 1);
  EXPECT_EQ(column->Object().GetTransform().LocalScale(), eng::Vec3(1, 1, 1)) << "stands on the bottom";
}

TEST_F(FliersTest, AKillZoneKillsAPlayerCharacterThatTouchesItAndIgnoresOthers) {
  level->PlayableCharacters = {FlappyTemplate()};
  Frames(2);
  game::Flappy* flappy = Current<game::Flappy>();
  ASSERT_NE(flappy, nullptr);
  eng::SceneObject* other = world().CreateObject("Crate");
  // Kinematic, so the crate stays at its spot inside the zone instead of falling out of it.
  other->Add<eng::PhysicsBody>()->kinematic = true;
  other->Add<eng::BoxCollider>();
  other->GetTransform().SetPosition({8, 1, 0});

  eng::SceneObject* zone = world().CreateObject("Column");
  // Held inactive until its position, trigger flag and size are set, so it never acts with default
  // values.
  zone->SetActive(false);
  zone->GetTransform().SetPosition({8, 1, 0});
  auto* trigger = zone->Add<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {1, 3};
  zone->Add<game::KillsPlayerOnTouch>();
  zone->SetActive(true);
  Frames(3);
  EXPECT_EQ(GameStatus(), Status::GameInProgress) << "an untagged crate is no player";

  // The flapper's own position guarantees an overlap wherever it has fallen to by now.
  zone->GetTransform().SetPosition(flappy->GetTransform().Position());
  Frames(3);
  EXPECT_EQ(GameStatus(), Status::LifeLost);
  EXPECT_EQ(Current<game::Flappy>(), nullptr);
}

}  // namespace
}  // namespace scrolling_test
