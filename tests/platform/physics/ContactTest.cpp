// Trigger and collision contacts: begin, one continue per step, end; triggers
// that meet static colliders; compound bodies; layer switches; contacts of
// colliders that leave, also from inside a contact handler.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

// Begin, then a continue at every following frame, then end: one step per frame.
void ExpectOneContactOverTime(const ContactLog& log, const std::string& other, const char* kind) {
  // Three events are the least a full contact can have: begin, one continue, end. ASSERT leaves
  // only this helper, not the calling test, but it keeps front(), back() and size() - 2 below from
  // reading an empty or too short log.
  ASSERT_GE(log.events.size(), 3u);
  EXPECT_EQ(log.events.front(), std::string(kind) + " begin " + other);
  EXPECT_EQ(log.events.back(), std::string(kind) + " end " + other);
  // Walks the middle entries only, since the first and last are checked above. The frame of each
  // must be exactly one more than that of the entry before, so a skipped step and two continues in
  // one step both fail: frames 7, 8, 10 break at the 10, frames 7, 8, 8 at the second 8.
  for (size_t i = 1; i + 1 < log.events.size(); ++i) {
    EXPECT_EQ(log.events[i], std::string(kind) + " continue " + other) << i;
    EXPECT_EQ(log.frames[i], log.frames[i - 1] + 1) << "not one continue per step at " << i;
  }
  // The loop stops before the last entry, so the gap between the last continue and the end is
  // checked here: the end comes in the very next frame, with no silent step between.
  EXPECT_EQ(log.frames.back(), log.frames[log.frames.size() - 2] + 1);
}

TEST_F(ContactTest, TriggerMovedThroughADynamicBodyBeginsContinuesOncePerStepAndEnds) {
  SceneObject* cat = Box("Cat", {0, 0}, {1, 1});
  // Without gravity the cat stays at the origin, so the overlap depends on the hazard's path alone
  // and the position check at the end can be exact.
  cat->Add<PhysicsBody>()->gravityScale = 0;
  auto* catLog = cat->Add<ContactLog>();
  SceneObject* hazard = Box("Hazard", {-4, 0}, {1, 1}, true);
  auto* hazardLog = hazard->Add<ContactLog>();

  // The hazard runs from x = -4 to 3.9. The boxes are 1 wide and meet only while the centres are
  // within 1 of each other, so the path starts and ends well clear, as the helper needs to see
  // both a begin and an end.
  for (int i = 0; i < 80; ++i) {
    MoveTo(hazard, {-4 + 0.1f * float(i), 0});
    Step();
  }

  ExpectOneContactOverTime(*catLog, "Hazard", "trigger");
  ExpectOneContactOverTime(*hazardLog, "Cat", "trigger");
  // Overlapping centres within about two half sizes: some twenty steps at 0.1 a step.
  EXPECT_NEAR(catLog->Count("trigger continue Hazard"), 19, 2);
  EXPECT_NEAR(Where(cat).x, 0.0f, 1e-5f);  // a trigger pushes nothing
}

TEST_F(ContactTest, MovedTriggerMeetsTheStaticGround) {
  SceneObject* ground = Ground();
  auto* groundLog = ground->Add<ContactLog>();
  // Neither the hint nor the ground has a body, so this contact is between two static colliders,
  // one of them moved through its transform.
  SceneObject* hint = Box("Hint", {0, 3}, {1, 1}, true);
  auto* hintLog = hint->Add<ContactLog>();
  // The ground spans x = -20 to 20, so at x = 5 the prop really does sink into it; its empty log
  // comes from the pair being solid, not from a miss.
  SceneObject* prop = Box("Prop", {5, 3}, {1, 1});  // static and solid: statics never collide
  auto* propLog = prop->Add<ContactLog>();

  for (int i = 0; i < 30; ++i) {  // down into the ground and back up
    // Goes down from y = 3 to -0.75 at i = 15 and back up to 2.75 at i = 29. The hint's lower edge
    // is 0.5 below its centre and the ground's top is at 0, so they meet only while y is at most
    // about 0.5.
    const float y = 3 - 0.25f * float(i < 15 ? i : 30 - i);
    MoveTo(hint, {0, y});
    MoveTo(prop, {5, y});
    Step();
  }

  ExpectOneContactOverTime(*hintLog, "Ground", "trigger");
  ExpectOneContactOverTime(*groundLog, "Hint", "trigger");
  EXPECT_TRUE(propLog->events.empty());
  EXPECT_EQ(groundLog->Count("trigger begin Prop"), 0);
}

TEST_F(ContactTest, MovedTriggersMeetEachOtherButNotTheStaticCollidersOfTheirOwnTree) {
  SceneObject* dog = Box("Dog", {0, 0}, {1, 1}, true);
  auto* dogLog = dog->Add<ContactLog>();
  // The zone reaches from x = -1.5 to 1.5 and covers the dog completely, so the two overlap in
  // every step and only their shared tree keeps them from reporting each other.
  SceneObject* zone = Box("AvoidZone", {0, 0}, {3, 1}, true, dog);  // a child: part of the dog
  auto* zoneLog = zone->Add<ContactLog>();
  SceneObject* can = Box("TrashCan", {10, 0}, {1, 1}, true);

  // The can stops at x = 1. It reaches the zone's edge at x = 2 (2 - 0.5 = 1.5) and the dog's at x
  // = 1 (1 - 0.5 = 0.5), the last pose of the loop. The counts below therefore rely on boxes that
  // just touch edge to edge being in contact.
  for (int i = 0; i < 10; ++i) {
    MoveTo(can, {10 - 1.0f * float(i), 0});
    Step();
  }

  EXPECT_EQ(zoneLog->Count("trigger begin Dog"), 0);
  EXPECT_EQ(dogLog->Count("trigger begin AvoidZone"), 0);
  EXPECT_EQ(zoneLog->Count("trigger begin TrashCan"), 1);  // the zone reaches further out first
  EXPECT_EQ(dogLog->Count("trigger begin TrashCan"), 1);
  // The journal is shared by all logs, so positions in it give the order across receivers. A
  // missing line would yield the end position; the two counts above rule that out first.
  EXPECT_LT(std::find(Journal().begin(), Journal().end(), "AvoidZone: trigger begin TrashCan") - Journal().begin(),
            std::find(Journal().begin(), Journal().end(), "Dog: trigger begin TrashCan") - Journal().begin());
}

TEST_F(ContactTest, ChildTriggerReportsThroughItsParentsBody) {
  // The cat has a body but no collider of its own; its only box is that of the child. What the
  // cat's log hears therefore comes through the body.
  SceneObject* cat = world().CreateObject("Cat");
  auto* body = cat->Add<PhysicsBody>();
  body->gravityScale = 0;
  auto* catLog = cat->Add<ContactLog>();
  SceneObject* shield = Box("Shield", {2, 0}, {1, 1}, true, cat);
  auto* shieldLog = shield->Add<ContactLog>();
  SceneObject* dog = Box("Dog", {2, 0}, {1, 1});
  auto* dogLog = dog->Add<ContactLog>();

  EXPECT_EQ(shield->Get<BoxCollider>()->AttachedBody(), body);
  EXPECT_EQ(dog->Get<BoxCollider>()->AttachedBody(), nullptr);
  Step();
  // The same contact goes to the body's object and to the collider's own object, once each, while
  // the dog is told of the collider it met, the shield, and not of the cat that carries it.
  EXPECT_EQ(catLog->events, std::vector<std::string>{"trigger begin Dog"});
  EXPECT_EQ(shieldLog->events, std::vector<std::string>{"trigger begin Dog"});
  EXPECT_EQ(dogLog->events, std::vector<std::string>{"trigger begin Shield"});

  body->SetVelocity({0, 10});  // the body carries the child's box away
  // Ten steps of 0.02 at speed 10 lift the shield by 2. The boxes are 1 high and part after about
  // 1, so the contact has ended by then.
  Steps(10);
  EXPECT_EQ(catLog->Last(), "trigger end Dog");
  EXPECT_EQ(dogLog->Last(), "trigger end Shield");
  EXPECT_NEAR(Where(shield).y, 2.0f, 1e-3f);
}

TEST_F(ContactTest, BodyDisabledHandsItsCollidersToTheNextBodyAbove) {
  SceneObject* rig = world().CreateObject("Rig");
  auto* outer = rig->Add<PhysicsBody>();
  outer->SetKinematic(true);
  SceneObject* arm = world().CreateObject("Arm", rig);
  auto* inner = arm->Add<PhysicsBody>();
  inner->SetKinematic(true);
  auto* box = Box("Hand", {0, 0}, {1, 1}, false, arm)->Get<BoxCollider>();

  // A collider belongs to the nearest enabled body at or above its object. No step is run in this
  // test: each switch must show in AttachedBody at once.
  EXPECT_EQ(box->AttachedBody(), inner);
  inner->SetEnabled(false);
  EXPECT_EQ(box->AttachedBody(), outer);
  outer->SetEnabled(false);
  EXPECT_EQ(box->AttachedBody(), nullptr);
  // The inner body takes the box back although the outer one is still off, so the search does not
  // depend on the bodies further up.
  inner->SetEnabled(true);
  EXPECT_EQ(box->AttachedBody(), inner);
}

TEST_F(ContactTest, ColliderMovedUnderABodyJoinsItAtTheNextStep) {
  SceneObject* cat = world().CreateObject("Cat");
  auto* body = cat->Add<PhysicsBody>();
  body->gravityScale = 0;
  auto* box = Box("Collar", {0, 0}, {1, 1})->Get<BoxCollider>();
  EXPECT_EQ(box->AttachedBody(), nullptr);
  // Unlike enabling or disabling a body, a change of parent is only expected to show after the
  // next step, so the check comes after Step().
  box->Object().SetParent(cat);
  Step();
  EXPECT_EQ(box->AttachedBody(), body);
  body->SetVelocity({0, 5});
  Steps(10);
  // Ten steps at speed 5 raise the box by 1, which puts its top at 1.5. The ray starts at y = 5
  // and looks down through all layers, so it tests where the collision shape is, not just the
  // transform.
  EXPECT_NEAR(Physics::RayCast({0, 5}, {0, -1}, 10, ~0u).point.y, 1.5f, 0.02f);  // the box went up with the body
}

// A contact kept up for some steps, either by Box2D (a dynamic body) or by our
// own pass (two static colliders), for the layer switch.
struct LayerCase {
  // Becomes part of the test's name, so it has to be unique among the cases and made of letters
  // and digits only, as GoogleTest demands.
  const char* name;
  bool dynamicCat;
};
// GoogleTest finds this overload by the argument's type and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }


class LayerSwitchTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerSwitchTest, SwitchingOffEndsARunningContactAndSwitchingOnBeginsItAtTheNextStep) {
  SceneObject* cat = Box("Cat", {0, 0}, {1, 1});
  cat->SetLayer(Layer("Player"));
  if (GetParam().dynamicCat) cat->Add<PhysicsBody>()->gravityScale = 0;
  auto* catLog = cat->Add<ContactLog>();
  // Set 0.5 to the side, the dog overlaps the cat by half a box and nothing moves, so only the
  // layer settings can end or begin the contact.
  SceneObject* dog = Box("Dog", {0.5f, 0}, {1, 1}, true);
  dog->SetLayer(Layer("Enemy"));
  auto* dogLog = dog->Add<ContactLog>();
  Steps(3);
  ASSERT_EQ(catLog->Count("trigger begin Dog"), 1);

  Physics::IgnoreLayerContacts(Layer("Player"), Layer("Enemy"));
  // The layers are asked in the opposite order to the call above: the setting belongs to the pair,
  // not to a direction.
  EXPECT_TRUE(Physics::LayerContactsIgnored(Layer("Enemy"), Layer("Player")));
  EXPECT_FALSE(Physics::LayerContactsIgnored(Layer("Player"), Layer("Ground")));
  catLog->Clear();
  dogLog->Clear();
  Step();
  // The logs were cleared just before, so comparing the whole list also shows that the step
  // delivers no continue next to the end.
  EXPECT_EQ(catLog->events, std::vector<std::string>{"trigger end Dog"});
  EXPECT_EQ(dogLog->events, std::vector<std::string>{"trigger end Cat"});
  Steps(5);
  // Five more steps with the boxes still overlapping add nothing: the end comes once and the
  // contact stays off.
  EXPECT_EQ(catLog->events.size(), 1u);

  Physics::IgnoreLayerContacts(Layer("Player"), Layer("Enemy"), false);
  EXPECT_FALSE(Physics::LayerContactsIgnored(Layer("Player"), Layer("Enemy")));
  Step();
  EXPECT_EQ(catLog->Last(), "trigger begin Dog");
  EXPECT_EQ(dogLog->Last(), "trigger begin Cat");
}

TEST_P(LayerSwitchTest, MovingAnObjectToAnIgnoredLayerEndsItsContacts) {
  SceneObject* cat = Box("Cat", {0, 0}, {1, 1});
  cat->SetLayer(Layer("Player"));
  if (GetParam().dynamicCat) cat->Add<PhysicsBody>()->gravityScale = 0;
  auto* catLog = cat->Add<ContactLog>();
  SceneObject* dog = Box("Dog", {0.5f, 0}, {1, 1}, true);
  // The pair is switched off from the start, but the dog is not on the Enemy layer yet, so the
  // contact still begins. It is the later change of layer that ends it.
  Physics::IgnoreLayerContacts(Layer("Player"), Layer("Enemy"));
  Steps(2);
  ASSERT_EQ(catLog->Count("trigger begin Dog"), 1);

  dog->SetLayer(Layer("Enemy"));
  Step();
  EXPECT_EQ(catLog->Last(), "trigger end Dog");
  // Layer 0 is in no ignored pair here, so the contact that was cut off begins anew.
  dog->SetLayer(0);
  Step();
  EXPECT_EQ(catLog->Last(), "trigger begin Dog");
}

INSTANTIATE_TEST_SUITE_P(ContactKinds, LayerSwitchTest,
                         ::testing::Values(LayerCase{"DynamicBody", true}, LayerCase{"TwoStatics", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, BodyRestingForSecondsStillMeetsAMovedTrigger) {
  Ground();
  SceneObject* cat = Box("Cat", {0, 0.5f}, {1, 1});
  cat->Add<PhysicsBody>();
  auto* catLog = cat->Add<ContactLog>();
  SceneObject* can = Box("TrashCan", {8, 0.5f}, {1, 1}, true);
  // Box2D puts bodies that rest for a while to sleep. This wait gives it time to do so, and the
  // trigger, moved by its transform alone, must still find the cat.
  Steps(250);  // five seconds at rest
  ASSERT_EQ(catLog->Count("trigger begin TrashCan"), 0);

  // Stops at the first begin, which is due near x = 1, after about 28 moves; the limit of 40 only
  // ends a failing run.
  for (int i = 0; i < 40 && catLog->Count("trigger begin TrashCan") == 0; ++i) {
    MoveTo(can, {8 - 0.25f * float(i), 0.5f});
    Step();
  }
  EXPECT_EQ(catLog->Count("trigger begin TrashCan"), 1);
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsAtOnceAndEnablingBeginsThemAgain) {
  SceneObject* cat = Box("Cat", {0, 0}, {1, 1});
  cat->Add<PhysicsBody>()->gravityScale = 0;
  auto* catLog = cat->Add<ContactLog>();
  SceneObject* dog = Box("Dog", {0, 0}, {1, 1}, true);
  auto* dogLog = dog->Add<ContactLog>();
  Steps(2);

  // No step follows before the two checks: the ends are delivered from within SetEnabled. Enabling
  // is different, its begins wait for the next step.
  cat->Get<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(catLog->Last(), "trigger end Dog");  // the cat's object is still there
  EXPECT_EQ(dogLog->Last(), "trigger end Cat");
  Steps(3);
  EXPECT_EQ(dogLog->Last(), "trigger end Cat");

  cat->Get<BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(dogLog->Last(), "trigger begin Cat");
  EXPECT_EQ(catLog->Last(), "trigger begin Dog");
}

TEST_F(ContactTest, DeactivatingOrDestroyingAnObjectEndsItsContactsWithNothingForTheGoneObject) {
  SceneObject* cat = Box("Cat", {0, 0}, {1, 1});
  cat->Add<PhysicsBody>()->gravityScale = 0;
  cat->Add<ContactLog>();
  SceneObject* dog = Box("Dog", {-0.6f, 0}, {1, 1}, true);
  dog->Add<ContactLog>();
  SceneObject* bird = Box("Bird", {0.6f, 0}, {1, 1}, true);  // apart from the dog
  bird->Add<ContactLog>();
  Steps(2);
  // Drops the begins of the setup, so that the comparisons below cover the whole journal and would
  // show any line written for the dog or the bird once it is gone.
  Journal().clear();

  dog->SetActive(false);
  EXPECT_EQ(Journal(), std::vector<std::string>{"Cat: trigger end Dog"});
  Journal().clear();
  world().Destroy(bird);
  EXPECT_EQ(Journal(), std::vector<std::string>{"Cat: trigger end Bird"});
  Journal().clear();
  // The journal is not cleared after these steps, so anything delivered while the dog is inactive
  // would show up in the last comparison.
  Steps(3);
  dog->SetActive(true);
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Cat: trigger begin Dog", "Dog: trigger begin Cat"}));
}

// Contact handlers that change the world while contacts are delivered.
class Destroyer : public Component {
 public:
  enum class Act { DestroyOther, DeactivateSelf, DisableOthersCollider };
  Act act = Act::DestroyOther;
  int calls = 0;
  void OnTriggerBegin(Collider& other) override {
    // Counted before acting, so the call is on record even when the act takes this very object out
    // of the scene.
    ++calls;
    switch (act) {
      case Act::DestroyOther: eng::Destroy(&other.Object()); break;
      case Act::DeactivateSelf: Object().SetActive(false); break;
      case Act::DisableOthersCollider: other.SetEnabled(false); break;
    }
  }
};

// Begins and ends of a receiver balance: every contact that began for it ended.
void ExpectBalanced(const std::string& receiver) {
  // Counts the contacts now open for the receiver. Checking after every line, not just at the end,
  // catches an end that comes first: end, begin would add up to 0 but passes through -1.
  int open = 0;
  for (const std::string& line : Journal()) {
    // Matches only at the start of the line and includes the colon, so "Cat" picks neither
    // "TrashCan: ..." nor lines in which the cat is the other party.
    if (line.rfind(receiver + ": ", 0) != 0) continue;
    if (line.find(" begin ") != std::string::npos) ++open;
    if (line.find(" end ") != std::string::npos) --open;
    EXPECT_GE(open, 0) << "an end without its begin: " << line;
  }
  EXPECT_EQ(open, 0) << receiver;
}

TEST_F(ContactTest, HandlersThatDestroyOrDeactivateDuringDeliveryAreSafe) {
  for (Destroyer::Act act :
       {Destroyer::Act::DestroyOther, Destroyer::Act::DeactivateSelf, Destroyer::Act::DisableOthersCollider}) {
    SCOPED_TRACE(int(act));
    Journal().clear();
    SceneObject* cat = Box("Cat", {0, 0}, {1, 1});
    cat->Add<PhysicsBody>()->gravityScale = 0;
    cat->Add<ContactLog>();
    Box("Shield", {0.5f, 0}, {1, 1}, true, cat)->Add<ContactLog>();
    // Three hazards reach the cat (and each other) in the same step; the middle one acts.
    std::vector<ObjectRef> parties{cat};
    for (const char* name : {"Rain", "Dog", "Alien"}) {
      SceneObject* h = Box(name, {0, 0}, {1, 1}, true);
      h->Add<ContactLog>();
      parties.push_back(h);
    }
    // Index 2 is the dog, after the cat and Rain. The Ref turns false once the component is gone,
    // which is why the check after the steps tests it first.
    Ref<Destroyer> destroyer = parties[2]->Add<Destroyer>();
    destroyer->act = act;
    Steps(3);
    EXPECT_TRUE(!destroyer || destroyer->calls >= 1);

    // Pull the parties that are left apart: every contact still running ends.
    float x = 0;
    // Puts the parties 100 apart, far beyond their size. The shield moves along with the cat, and
    // references to destroyed objects are skipped.
    for (ObjectRef& o : parties)
      if (o) MoveTo(o.Get(), {x += 100, 0});
    Step();
    // ContactLog writes such a line when it is called while disabled or inactive, so none may be
    // there.
    EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(),
                            [](const std::string& line) { return line.rfind("DELIVERED", 0) == 0; }),
              0);
    for (ObjectRef& o : parties) {
      if (!o || !o->ActiveInScene()) continue;  // gone parties hear no end
      ExpectBalanced(o->Name());
      // The shield has its own log and thus its own balance; the hazards have no such child and
      // are passed over.
      if (SceneObject* child = o->ChildNamed("Shield")) ExpectBalanced(child->Name());
    }
    // The next round uses the same names, so leftovers would write lines that count for its
    // objects.
    for (ObjectRef& o : parties) eng::Destroy(o.Get());
    Step();
  }
}

TEST_F(ContactTest, NothingReachesAnObjectAfterAHandlerDestroyedIt) {
  SceneObject* cat = Box("Cat", {0, 0}, {1, 1});
  cat->Add<PhysicsBody>()->gravityScale = 0;
  cat->Add<ContactLog>();
  SceneObject* can = Box("TrashCan", {0, 0}, {1, 1}, true);
  can->Add<Destroyer>();
  can->Add<ContactLog>();
  Step();

  // The can destroyed the cat in its begin; the cat may have heard the begin
  // before that, but nothing after.
  auto destroyedAt = std::find(Journal().begin(), Journal().end(), "TrashCan: trigger begin Cat");
  // ASSERT because the loop below starts one past this position, which must not be the end.
  ASSERT_NE(destroyedAt, Journal().end());
  for (auto it = destroyedAt + 1; it != Journal().end(); ++it) EXPECT_NE(it->rfind("Cat: ", 0), 0u) << *it;
  // The survivor still hears the end, though the object it names was destroyed, and the steps
  // after add no second one.
  EXPECT_EQ(Journal().back(), "TrashCan: trigger end Cat");
  Steps(3);
  EXPECT_EQ(Journal().back(), "TrashCan: trigger end Cat");
}

TEST_F(ContactTest, CollisionsBetweenDynamicBodiesReachBothBodies) {
  SceneObject* a = Box("A", {-2, 0}, {1, 1});
  auto* bodyA = a->Add<PhysicsBody>();
  bodyA->gravityScale = 0;
  auto* logA = a->Add<ContactLog>();
  SceneObject* b = Box("B", {2, 0}, {1, 1});
  b->Add<PhysicsBody>()->gravityScale = 0;
  auto* logB = b->Add<ContactLog>();
  // The gap between the boxes is 3, which A crosses in 0.6 seconds, 30 of the 60 steps. B starts
  // at rest without gravity, so its speed can only come from the hit.
  bodyA->SetVelocity({5, 0});
  Steps(60);
  EXPECT_EQ(logA->Count("collision begin B"), 1);
  EXPECT_EQ(logB->Count("collision begin A"), 1);
  EXPECT_GT(b->Get<PhysicsBody>()->Velocity().x, 1.0f);  // pushed
}

}  // namespace
}  // namespace physics_test
