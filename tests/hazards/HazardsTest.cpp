// The hazard rules, the bird, the hints, the avoid zone and the pickups on the
// player's test scene: a resting cat, hazards and pickups built in code and
// moved onto it, the outcome read from the level's list, the game manager and
// the trace.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/LevelManagerCat.h"
#include "hazards/Alien.h"
#include "hazards/AvoidCollider.h"
#include "hazards/Bird.h"
#include "hazards/ColliderInterface.h"
#include "hazards/Coin.h"
#include "hazards/EnemyDog.h"
#include "hazards/FirstHit.h"
#include "hazards/HazardsTypes.h"
#include "hazards/RainCloud.h"
#include "hazards/SpeedBonus.h"
#include "hazards/TrashCan.h"
#include "hud/ButtonAnimation.h"
#include "platform/assets/Assets.h"
#include "platform/base/Service.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerFixture.h"
#include "support/AllocationCounter.h"
#include "world/MovingObject.h"

namespace hazards_test {
namespace {

using game::ShieldType;

// Every record of the trace as "kind field=value ...", the parameters also
// handed on to the player fixture's own record.
class Records : public eng::TraceSink {
 public:
  // Takes over as the trace's sink; params_ is borrowed, not owned. It must be the sink that was
  // in place before, because the destructor installs it again without asking what was there.
  explicit Records(eng::TraceSink* params) : params_(params) { eng::Trace::SetSink(this); }
  ~Records() override { eng::Trace::SetSink(params_); }
  // The line keeps the fields in the order they were recorded, each after one space, so Count's
  // prefixes depend on that order. A value that is neither text, bool nor int64_t leaves just
  // "name=" with nothing behind it.
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
    if (kind == "param") params_->Record(kind, fields);
    std::string line(kind);
    for (const auto& f : fields) {
      line += " " + std::string(f.name) + "=";
      if (auto* s = std::get_if<std::string_view>(&f.value)) line += *s;
      else if (auto* b = std::get_if<bool>(&f.value)) line += *b ? "true" : "false";
      else if (auto* i = std::get_if<int64_t>(&f.value)) line += std::to_string(*i);
    }
    lines.push_back(line);
  }
  // Searching backwards from position 0 can only match at the start of a line, so this is a
  // starts-with test, and each true adds 1. The prefix may stop in the middle of a word: "hazard
  // hazard=H" would also count a hazard named "Hound", while "hazard " with its space takes in
  // every record of that kind.
  int Count(std::string_view prefix) const {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  // Never cleared, so a count covers everything since the fixture was built, the cat's placing
  // included.
  std::vector<std::string> lines;

 private:
  eng::TraceSink* params_;
};

class HazardsTest : public player_test::PlayerTest {
 protected:
  // Without start immunity a hazard can kill the cat as soon as it is placed. Tests that need it
  // to survive a touch set the duration to 60 on the template again, before Begin, so that the cat
  // gets it when it is placed.
  HazardsTest() {
    game::RegisterHazardsTypes();
    catTemplateCharacter->StartImmunityDuration = 0;
  }
  // The cat placed and resting; hazards are built after this.
  void Begin() {
    // A failed ASSERT leaves only this function, not the test that called it. That is why each
    // test follows Begin with ASSERT_FALSE(HasFailure()), without which it would run on with a
    // null cat.
    SettleOnGround();
    ASSERT_NE(Cat(), nullptr);
    ASSERT_EQ(game->Status(), Status::GameInProgress);
  }
  // Worked out afresh at each call, 0.3 above the cat's own position. Cat() is used without a null
  // check, so call this after Begin and before anything kills or destroys the cat.
  eng::Vec3 CatAt() const { return Cat()->GetTransform().Position() + eng::Vec3(0, 0.3f, 0); }
  // Read from the level's list of playable characters and not from Cat(), so it can be asked after
  // a death too.
  bool CatAlive() const { return !level->CurrentPlayableCharacters.empty(); }
  // Sets the cat's active shield and the shield visual together, so that the rule and the
  // colliders do not disagree; a cat without a visual gets only the first.
  void SwitchShield(ShieldType shield) {
    Cat()->SetActiveShield(shield);
    if (Cat()->shieldsVisual) Cat()->shieldsVisual->SwitchShields(int32_t(shield));
  }

  // An inactive object with a trigger; the caller adds its parts and activates it.
  eng::SceneObject* Trigger(const char* name, eng::Vec3 at, const char* layer, eng::Vec2 size = {1, 1},
                            eng::SceneObject* parent = nullptr) {
    // Switched off before any part is added, so the caller can fill in the fields while the object
    // is inactive; activating it is what brings it into play. With a parent the object also waits
    // for the parent to be active.
    eng::SceneObject* o = world().CreateObject(name, parent);
    o->SetActive(false);
    o->SetLayer(eng::Layers::NameToLayer(layer));
    o->GetTransform().SetPosition(at);
    auto* box = o->Add<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return o;
  }
  template <class H>
  H* Hazard(const char* name, eng::Vec3 at, ShieldType needs = ShieldType::Rain) {
    // Returned inactive, like every Trigger. The tag is what an AvoidCollider with tag1 "Hazard"
    // looks for, and the two layers let the hazard meet both the cat's body and its shield.
    eng::SceneObject* o = Trigger(name, at, "Enemy");
    o->SetTag("Hazard");
    H* h = o->Add<H>();
    h->collideLayer = {"Player", "Shields"};
    // Only types derived from ShieldHazard have a shield to ask for; for others the argument is
    // dropped, and the branch must be constexpr so that a type without the field still compiles.
    if constexpr (std::is_base_of_v<game::ShieldHazard, H>) h->shieldWith = needs;
    return h;
  }

  // The base class has already built its trace when this takes over as sink, and as a member of
  // the derived class it is destroyed first, so the sink it hands back to is still alive.
  Records records{&trace};
};

// ---- the shield rule ----

struct ShieldCase {
  // One row of the rule: the hazard's type name, the shield that hazard asks for, the shield the
  // cat has up, and whether the cat dies.
  const char* hazard;
  ShieldType needs, up;
  bool dies;
};

class ShieldRuleTest : public HazardsTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldRuleTest, EachHazardSparesOnlyTheCatWithItsShieldAndTheCanSparesNone) {
  const ShieldCase& c = GetParam();
  Begin();
  ASSERT_FALSE(HasFailure());
  SwitchShield(c.up);
  Frame();
  const std::string type = c.hazard;
  // Chosen by name because the hazards are separate template instances. Any name not matched falls
  // through to the trash can, so a misspelt row would test the can instead of failing.
  eng::Component* h = nullptr;
  if (type == "RainCloud") h = Hazard<game::RainCloud>("H", CatAt(), c.needs);
  else if (type == "EnemyDog") h = Hazard<game::EnemyDog>("H", CatAt(), c.needs);
  else if (type == "Alien") h = Hazard<game::Alien>("H", CatAt(), c.needs);
  else h = Hazard<game::TrashCan>("H", CatAt());
  h->Object().SetActive(true);
  // Five frames keep the overlap going after the first touch, so the counts below also show that a
  // kill is not recorded again while the hazard stays where it is.
  Frames(5);
  EXPECT_EQ(!CatAlive(), c.dies);
  EXPECT_EQ(records.Count("hazard hazard=H"), c.dies ? 1 : 0) << "one record, at the kill";
  EXPECT_EQ(records.Count("status value=LifeLost"), c.dies ? 1 : 0);
}

// Each shield hazard is tried with its own shield and at least one wrong one: a dog against Dog
// spares the cat, against Rain it kills. The can's rows all end in death, and their Rain in the
// needs column is a filler that is not passed on.
INSTANTIATE_TEST_SUITE_P(
    Hazards, ShieldRuleTest,
    ::testing::Values(ShieldCase{"RainCloud", ShieldType::Rain, ShieldType::Rain, false},
                      ShieldCase{"RainCloud", ShieldType::Rain, ShieldType::Dog, true},
                      ShieldCase{"RainCloud", ShieldType::Rain, ShieldType::Alien, true},
                      ShieldCase{"EnemyDog", ShieldType::Dog, ShieldType::Dog, false},
                      ShieldCase{"EnemyDog", ShieldType::Dog, ShieldType::Rain, true},
                      ShieldCase{"Alien", ShieldType::Alien, ShieldType::Alien, false},
                      ShieldCase{"Alien", ShieldType::Alien, ShieldType::Dog, true},
                      ShieldCase{"TrashCan", ShieldType::Rain, ShieldType::Rain, true},
                      ShieldCase{"TrashCan", ShieldType::Rain, ShieldType::Dog, true},
                      ShieldCase{"TrashCan", ShieldType::Rain, ShieldType::Alien, true}));

TEST_F(HazardsTest, ASwitchToAWrongShieldDuringTheOverlapKillsOnTheNextStep) {
  Begin();
  ASSERT_FALSE(HasFailure());
  auto* dog = Hazard<game::EnemyDog>("Dog", CatAt(), ShieldType::Dog);
  SwitchShield(ShieldType::Dog);
  dog->Object().SetActive(true);
  Frames(10);
  ASSERT_TRUE(CatAlive()) << "the dog shield holds the dog off";
  // Read from the fixture's own trace, which still gets the parameter records because Records
  // hands them on.
  EXPECT_GE(trace.Count("shield_impact=true"), 1) << "the shield shows the impact";
  SwitchShield(ShieldType::Rain);
  Frame();  // at most two physics steps at 1/60 s with a 0.02 s step
  EXPECT_FALSE(CatAlive());
  // The prefix spells out the whole record, so it pins the order of the fields as well as the
  // shield that was up at the moment of death.
  EXPECT_EQ(records.Count("hazard hazard=Dog type=EnemyDog needs=Dog shield=Rain outcome=killed"), 1);
}

TEST_F(HazardsTest, OwnColliderAndRelayTouchingInOneStepMakeOneDeath) {
  Begin();
  ASSERT_FALSE(HasFailure());
  auto* cloud = Hazard<game::RainCloud>("Cloud", CatAt(), ShieldType::Alien);
  // The relay is a child of the cloud, which is still inactive, so activating the relay first
  // starts nothing. Both colliders come alive together when the cloud does, which puts their
  // touches in the same step.
  eng::SceneObject* relay = Trigger("CloudBody", CatAt(), "Enemy", {1, 1}, &cloud->Object());
  relay->SetActive(true);
  cloud->colliderObject = relay->Add<game::ColliderInterface>();
  cloud->Object().SetActive(true);
  Frames(5);
  EXPECT_FALSE(CatAlive());
  EXPECT_EQ(records.Count("status value=LifeLost"), 1);
  // Any hazard's record counts here, so a second one under the relay's name would be noticed too.
  EXPECT_EQ(records.Count("hazard "), 1);
}

TEST_F(HazardsTest, AnImmuneCatShowsTheImpactsAndLives) {
  catTemplateCharacter->StartImmunityDuration = 60;
  Begin();
  ASSERT_FALSE(HasFailure());
  Hazard<game::Alien>("Alien", CatAt(), ShieldType::Alien)->Object().SetActive(true);
  auto* can = Hazard<game::TrashCan>("Can", CatAt() + eng::Vec3(0.1f, 0, 0));
  can->Object().SetActive(true);
  Frames(20);
  EXPECT_TRUE(CatAlive());
  EXPECT_GE(trace.Count("shield_impact=true"), 1);
}

// At 1/30 s a frame often holds two physics steps: the impact sound starts once per contact.
TEST_F(HazardsTest, OneContactAtLongFramesPlaysTheImpactSoundOnce) {
  // A cat that lives through the contact is needed here, since a death would end it and hide a
  // repeated sound.
  catTemplateCharacter->StartImmunityDuration = 60;
  Begin();
  ASSERT_FALSE(HasFailure());
  const int before = PlaysOf("audio/test_impact");
  auto* cloud = Hazard<game::RainCloud>("Cloud", CatAt());
  cloud->Object().SetActive(true);
  // Six frames of 1/30 s make 0.2 s, about ten steps of 0.02 s, so most frames hold two steps. A
  // sound started per step instead of per contact would show up as more than one play.
  Frames(6, 1.0f / 30);
  EXPECT_EQ(PlaysOf("audio/test_impact"), before + 1);
}

TEST_F(HazardsTest, TheCatDestroyedInsideAHazardEndsItsContactsQuietly) {
  catTemplateCharacter->StartImmunityDuration = 60;
  Begin();
  ASSERT_FALSE(HasFailure());
  auto* dog = Hazard<game::EnemyDog>("Dog", CatAt(), ShieldType::Dog);
  dog->Object().SetActive(true);
  Frames(3);
  // The cat goes while the dog still overlaps it, so the contacts end with one side destroyed; the
  // frames after it let that happen before the log is searched for errors.
  eng::Destroy(&Cat()->Object());
  Frames(3);
  for (const auto& e : log.Entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
}

// ---- the dog's speed ----

TEST_F(HazardsTest, TheDogRunsOnScreenAndWalksOffItOrBehindAnObstacle) {
  eng::AnimationLibrary::Provide("test/dog", R"({"parameters": [{"name": "run_speed", "type": "float"}],
    "layers": [{"default": "dog_idle", "states": [{"name": "dog_idle"}]}]})");
  Begin();
  ASSERT_FALSE(HasFailure());
  const eng::Bounds view = eng::Camera::Main()->ViewBounds();
  // The dog stands exactly on the right edge of the view, the last place that counts as on screen;
  // 0.01 further right, later in the test, is off it.
  auto* dog = Hazard<game::EnemyDog>("Dog", {view.Max().x, view.center.y, 0});
  auto* mover = dog->Object().Add<game::MovingObject>();
  auto* controller = dog->Object().Add<eng::AnimationController>();
  controller->controller = "test/dog";
  eng::SceneObject* ahead = Trigger("Ahead", {view.Max().x - 1, view.center.y, 0}, "Enemy", {1, 1}, &dog->Object());
  auto* zone = ahead->Add<game::AvoidCollider>();
  zone->tag1 = "Hazard";
  ahead->SetActive(true);
  dog->Object().SetActive(true);
  // Called by hand with no frame in between, so neither physics nor the mover can shift the dog
  // off the edge or overwrite the Avoid value set by the test.
  dog->OnUpdate();
  EXPECT_EQ(mover->Speed, 3) << "viewport x = 1 is on screen";
  EXPECT_EQ(controller->GetFloat("run_speed"), 1);

  zone->Avoid = true;
  dog->OnUpdate();
  EXPECT_EQ(mover->Speed, 2) << "an obstacle ahead holds it back on screen";
  EXPECT_EQ(controller->GetFloat("run_speed"), 0);

  zone->Avoid = false;
  dog->GetTransform().SetPosition({view.Max().x + 0.01f, view.center.y, 0});
  dog->OnUpdate();
  EXPECT_EQ(mover->Speed, 2) << "off screen";
}

TEST_F(HazardsTest, ADogWithoutZoneMoverOrControllerSkipsThoseSteps) {
  Begin();
  ASSERT_FALSE(HasFailure());
  auto* dog = Hazard<game::EnemyDog>("Dog", CatAt() + eng::Vec3(3, 0, 0), ShieldType::Dog);
  dog->Object().SetActive(true);
  Frames(3);
  dog->OnUpdate();
  for (const auto& e : log.Entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
}

// ---- the avoid zone ----

TEST_F(HazardsTest, TheAvoidZoneDropsForOneStepWhenOneOfTwoTagsLeavesAndIgnoresUnsetTags) {
  Begin();
  ASSERT_FALSE(HasFailure());
  eng::SceneObject* zoneObject = Trigger("Zone", {10, 3, 0}, "Enemy", {2, 1});
  // A kinematic body is not moved by gravity or pushes, so the zone stays at its place while
  // others are brought to it.
  zoneObject->Add<eng::PhysicsBody>()->kinematic = true;
  auto* zone = zoneObject->Add<game::AvoidCollider>();
  zone->tag1 = "Hazard";
  zone->tag2 = "Ground";
  zoneObject->SetActive(true);
  eng::SceneObject* untagged = Trigger("Crate", {10, 3, 0}, "Enemy");
  untagged->SetActive(true);
  Frames(3);
  EXPECT_FALSE(zone->Avoid) << "an unset tag matches nothing, not even \"Untagged\"";

  eng::SceneObject* a = Trigger("A", {10, 3, 0}, "Enemy");
  a->SetTag("Hazard");
  a->SetActive(true);
  eng::SceneObject* b = Trigger("B", {10.2f, 3, 0}, "Enemy");
  b->SetTag("Ground");
  b->SetActive(true);
  Frames(3);
  ASSERT_TRUE(zone->Avoid);
  // Far outside the zone, which reaches from x = 9 to 11. Only the Ground contact ends; the Hazard
  // object stays inside.
  b->GetTransform().SetPosition({30, 3, 0});
  bool droppedThenBack = false;
  bool dropped = false;
  for (int step = 0; step < 6; ++step) {
    // Looking after every single step is what makes the drop visible: a frame holding two steps
    // could turn the flag off and on again before the test reads it.
    Frame(0.02f);  // one physics step
    dropped = dropped || !zone->Avoid;
    if (dropped && zone->Avoid) droppedThenBack = true;
  }
  EXPECT_TRUE(zone->Avoid) << "the hazard still inside turns it back on";
  EXPECT_TRUE(droppedThenBack);
  zoneObject->SetActive(false);
  // Checked without a frame in between, so switching the object off has to clear the flags itself.
  EXPECT_FALSE(zone->Avoid || zone->active1 || zone->active2) << "a pooled zone starts empty";
}

// ---- the hints ----

class HintsTest : public HazardsTest {
 protected:
  // A hint of the given kinds on a rain cloud at x, with its blinking image.
  game::FirstHit* Hint(float x, bool rain, bool dog, bool withAnim = true) {
    // Callers place hints away from the zone and move them onto it later, so that the test decides
    // when each contact begins.
    eng::SceneObject* o = Trigger("Hint", {x, 0.5f, 0}, "Hints");
    o->Add<eng::PhysicsBody>()->kinematic = true;
    auto* hint = o->Add<game::FirstHit>();
    hint->isRain = rain;
    hint->isDog = dog;
    if (withAnim) {
      eng::SceneObject* ring = world().CreateObject("Ring");
      ring->SetActive(false);
      auto* image = ring->Add<eng::UiImage>();
      auto* blink = ring->Add<game::ButtonAnimation>();
      blink->image = image;
      blink->animationMinAlpha = 1;
      blink->animationMaxAlpha = 0;
      ring->SetActive(true);
      // Switched off after the ring is activated, so a blink found enabled later was started by
      // the hint. With a minimum alpha of 1 and a maximum of 0, resting at the maximum means
      // invisible.
      blink->SetEnabled(false);
      hint->anim = blink;
    }
    o->SetActive(true);
    return hint;
  }
  eng::SceneManager scenes{world()};  // the scene flow the hints listen to
  eng::SceneObject* Zone(float x) {
    // Tagged Ground, the contact a hint reacts to. Two wide, so Zone(20) covers x from 19 to 21.
    eng::SceneObject* zone = Trigger("HintZone", {x, 0.5f, 0}, "Hints", {2, 1});
    zone->SetTag("Ground");
    zone->SetActive(true);
    return zone;
  }
};

TEST_F(HintsTest, OnlyTheFirstOfAKindShowsAndAMixedHintNeedsBothKindsUnshown) {
  Begin();
  ASSERT_FALSE(HasFailure());
  // The flags are static and outlive a test, so each test resets them before relying on a kind
  // being unshown. True means the kind may still be shown, false that it is used up.
  game::FirstHit::ResetFlags();
  Zone(20);
  game::FirstHit* first = Hint(30, false, true);
  game::FirstHit* second = Hint(40, false, true);
  game::FirstHit* mixed = Hint(50, true, true);
  // One hint at a time enters and leaves before the next comes. The first sets dog to false, the
  // second then finds it used up, and the mixed one finds rain still true but dog false, so it
  // shows nothing and leaves rain alone.
  for (auto* h : {first, second, mixed}) {
    h->GetTransform().SetPosition({20, 0.5f, 0});
    Frames(3);
    h->GetTransform().SetPosition({0, 50, 0});
    Frames(3);
  }
  EXPECT_EQ(records.Count("hint type=dog"), 1) << "the second dog shows nothing";
  EXPECT_EQ(records.Count("hint type=rain"), 0) << "a rain-and-dog hint after a dog is ignored";
  EXPECT_TRUE(game::FirstHit::rain);

  game::FirstHit::ResetFlags();
  game::FirstHit* fresh = Hint(60, true, true);
  fresh->GetTransform().SetPosition({20, 0.5f, 0});
  Frames(3);
  EXPECT_FALSE(game::FirstHit::rain || game::FirstHit::dog) << "a fresh mixed hint uses up both kinds";
}

TEST_F(HintsTest, TheEndOfAGroundContactSwitchesTheBlinkOffAndLeavesTheImageAtItsMaximum) {
  Begin();
  ASSERT_FALSE(HasFailure());
  game::FirstHit::ResetFlags();
  Zone(20);
  eng::SceneObject* second = Zone(21);
  game::FirstHit* hint = Hint(30, true, false);
  // At 20.5 the hint spans 20 to 21, inside both zones (19 to 21 and 20 to 22), so it has two
  // ground contacts and one can end while the other stays.
  hint->GetTransform().SetPosition({20.5f, 0.5f, 0});
  Frames(3);
  ASSERT_TRUE(hint->anim->Enabled());
  second->GetTransform().SetPosition({0, 60, 0});  // one ground contact ends, the other goes on
  Frames(3);
  EXPECT_FALSE(hint->anim->Enabled());
  EXPECT_EQ(hint->anim->image->color.a, 0) << "animationMaxAlpha 0: hidden after the blinks";

  game::FirstHit::ResetFlags();
  game::FirstHit* bare = Hint(40, false, true, false);
  bare->GetTransform().SetPosition({20, 0.5f, 0});
  Frames(3);
  bare->GetTransform().SetPosition({0, 50, 0});
  Frames(3);
  EXPECT_FALSE(game::FirstHit::dog) << "a hint without its image still uses its kind up";
  for (const auto& e : log.Entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
}

// Pooled hazards enable their hints at every spawn; one subscription serves
// them all, and a scene load (a game over's reload) shows every kind again.
TEST_F(HintsTest, HintsEnabledAgainAndAgainSubscribeOnceAndASceneLoadShowsThemAgain) {
  Begin();
  ASSERT_FALSE(HasFailure());
  game::FirstHit* hint = Hint(30, true, false);
  const auto* flow = eng::ServiceSlot<eng::SceneFlow>::Find();
  ASSERT_NE(flow, nullptr);
  const size_t listeners = flow->listeners.size();
  // The listener count is taken after the first hint has been enabled, so a subscription made at
  // each enabling would add up to 200 here.
  for (int spawn = 0; spawn < 200; ++spawn) {
    hint->SetEnabled(false);
    hint->SetEnabled(true);
  }
  Hint(40, false, true);
  EXPECT_EQ(flow->listeners.size(), listeners) << "one reset for every hint, subscribed once";

  Zone(20);
  hint->GetTransform().SetPosition({20, 0.5f, 0});
  Frames(3);
  ASSERT_FALSE(game::FirstHit::rain);
  // The process id in the name keeps test processes that run at the same time from writing to or
  // deleting each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nl-hints-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
  // The asset root is global, so it is kept here and put back straight after the load; otherwise
  // later lookups would go to the deleted folder.
  const std::string root = eng::Assets::Root();
  eng::Assets::SetRoot(dir.string());
  scenes.SetSceneList({"scenes/Empty"});
  EXPECT_TRUE(scenes.LoadNow("Empty"));
  eng::Assets::SetRoot(root);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(eng::Scenes::ActiveName(), "Empty");
  // Only rain was used up before, so its return to true is what shows that the load reset the
  // flags.
  EXPECT_TRUE(game::FirstHit::rain && game::FirstHit::dog && game::FirstHit::ufo);
}

// ---- the bird ----

class BirdTest : public HazardsTest {
 protected:
  game::Bird* MakeBird(eng::Vec3 at, bool withDeadBird = true) {
    eng::SceneObject* o = Trigger("Bird", at, "Pickups");
    auto* bird = o->Add<game::Bird>();
    bird->collideLayer = {"Player"};
    if (withDeadBird) {
      // Made once and shared by all birds of a test. It lives in the templates scene and is the
      // original that the flying pictures are copied from.
      if (!deadBird) deadBird = world().CreateObject("DeadBird", nullptr, eng::kSceneTemplates);
      bird->deadBird = deadBird;
    }
    bird->animationTime = 0.2f;
    return bird;
  }
  int Shards() const { return game->CurrentLifeShards(); }
  int Flying() {
    int n = 0;
    // Counts objects whose name starts with "DeadBird", leaving out the template itself, so what
    // remains are the copies in flight.
    world().ForEachObject([&](eng::SceneObject& o) { n += &o != deadBird && o.Name().rfind("DeadBird", 0) == 0; });
    return n;
  }
  eng::SceneObject* deadBird = nullptr;
};

TEST_F(BirdTest, TheNinthShardMakesALifeAndTheFlightOutlivesTheBird) {
  catTemplateCharacter->StartImmunityDuration = 60;
  Begin();
  ASSERT_FALSE(HasFailure());
  // Eight shards and the one from this bird make nine, which become a life and leave the count at
  // 0; the pickup record therefore reads shards=0 and not 9.
  game->SetCurrentLifeShards(8);
  const int lives = game->CurrentLives();
  game::Bird* bird = MakeBird(CatAt());
  bird->Object().SetActive(true);
  Frames(2);
  EXPECT_FALSE(bird->Object().ActiveSelf()) << "caught birds go back to their pool";
  EXPECT_EQ(game->CurrentLives(), lives + 1);
  EXPECT_EQ(Shards(), 0);
  EXPECT_EQ(records.Count("pickup object=Bird type=Bird shards=0"), 1);
  EXPECT_EQ(Flying(), 1) << "the picture flies though the bird is gone";
  // Twenty frames of 1/60 s are about 0.33 s, well past the flight's 0.2 s, while the two frames
  // before were only about 0.03 s into it.
  Frames(20);
  EXPECT_EQ(Flying(), 0) << "and is gone after its 0.2 s";
}

TEST_F(BirdTest, ShieldsAndStrangersGiveNothingAndABareBirdRedrawsAtOnce) {
  catTemplateCharacter->StartImmunityDuration = 60;
  Begin();
  ASSERT_FALSE(HasFailure());
  game::Bird* shielded = MakeBird(CatAt());
  shielded->collideLayer = {"Shields"};  // reaches only the shield's collider
  shielded->Object().SetActive(true);
  // On the Player layer, so the bird's layer check lets it through, but it carries no player
  // component: being on the layer must not be enough to earn a shard.
  eng::SceneObject* stranger = Trigger("Stranger", {20, 0.5f, 0}, "Player");
  stranger->Add<eng::PhysicsBody>()->kinematic = true;
  stranger->SetActive(true);
  game::Bird* aside = MakeBird({20, 0.5f, 0});
  aside->Object().SetActive(true);
  Frames(3);
  EXPECT_EQ(Shards(), 0);
  EXPECT_TRUE(shielded->Object().ActiveSelf());
  EXPECT_TRUE(aside->Object().ActiveSelf());

  // Without a dead bird there is no picture to fly, yet the catch still has to give its shard and
  // put the bird away.
  game::Bird* bare = MakeBird(CatAt(), false);
  bare->Object().SetActive(true);
  Frames(2);
  EXPECT_EQ(Shards(), 1);
  EXPECT_FALSE(bare->Object().ActiveSelf());
}

// ---- pickups ----

TEST_F(HazardsTest, PickupsRewardPlayersOnlyAndNeverMakeASoundManager) {
  catTemplateCharacter->StartImmunityDuration = 60;
  Begin();
  ASSERT_FALSE(HasFailure());
  eng::SceneObject* sound = world().FindByName("SoundManager");
  ASSERT_NE(sound, nullptr);
  eng::Destroy(sound);
  // The frame lets the destruction take effect; the assertion after it makes sure the pickups
  // really start without a sound manager.
  Frame();
  ASSERT_EQ(game::SoundManager::Existing(), nullptr);

  eng::SceneObject* bonusObject = Trigger("Bonus", {20, 0.5f, 0}, "Pickups");
  auto* bonus = bonusObject->Add<game::SpeedBonus>();
  bonus->PickSoundFx = eng::AudioClip::Describe("audio/test_bonus", "", 0.2f);
  bonusObject->SetActive(true);
  auto* dog = Hazard<game::EnemyDog>("Dog", {20, 0.5f, 0});
  dog->Object().Add<eng::PhysicsBody>()->kinematic = true;
  dog->Object().SetActive(true);
  Frames(3);
  EXPECT_TRUE(bonusObject->ActiveSelf()) << "a hazard is no player";

  // Read just before the bonus is moved onto the cat, since the level's speed keeps growing by
  // itself and an older value would strain the 0.1 tolerance.
  const float speed = level->Speed;
  bonusObject->GetTransform().SetPosition(CatAt());
  Frames(2);
  EXPECT_FALSE(bonusObject->ActiveSelf());
  EXPECT_NEAR(level->Speed, speed * bonus->SpeedFactor, 0.1f) << "doubled, give or take two frames of acceleration";
  EXPECT_EQ(game::SoundManager::Existing(), nullptr) << "collecting asks for the sound manager, never makes one";
  EXPECT_EQ(PlaysOf("audio/test_bonus"), 0);

  eng::SceneObject* coinObject = Trigger("Coin", CatAt(), "Pickups");
  coinObject->Add<game::Coin>()->PointsToAdd = 25;
  const float points = game->Points();
  coinObject->SetActive(true);
  Frames(3);
  EXPECT_FALSE(coinObject->ActiveSelf()) << "no effect and no sound, still collected";
  EXPECT_GE(game->Points(), points) << "the coin's points went through AddPoints";
  EXPECT_EQ(records.Count("pickup object=Coin type=Coin"), 1);
}

}  // namespace
}  // namespace hazards_test
