// The order of component hooks over an object's life, and how errors in hooks are contained.
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Components append "label.hook" strings to this shared list, and the tests compare it with the
// exact order they expect as objects are created, run, deactivated, cloned and destroyed. The list
// outlives each test, so the fixture clears it at the start, and tests clear it again after their
// setup to compare just the steps that follow. Further components misbehave on purpose inside a
// hook, by throwing or by destroying their own object. A static object registers the types before
// the tests run.
std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  // Read when a hook runs, so a label set after Add returns shows up from the next event on.
  std::string label = "r";
  int value = 0;
  void OnCreate() override { g_events.push_back(label + ".create"); }
  void OnEnable() override { g_events.push_back(label + ".enable"); }
  void OnStart() override { g_events.push_back(label + ".start"); }
  void OnPhysicsStep() override { g_events.push_back(label + ".physics"); }
  void OnUpdate() override { g_events.push_back(label + ".update"); }
  void OnDisable() override { g_events.push_back(label + ".disable"); }
  void OnDestroy() override { g_events.push_back(label + ".destroy"); }
};

// Reads its parent's field in OnCreate: clones must give it a complete tree.
class ParentReader : public Component {
 public:
  // Stays -1 if the hook did not run or found no Recorder above, which a Recorder's default value
  // of 0 could not tell apart.
  int seen = -1;
  void OnCreate() override {
    if (auto* p = Object().Parent()) {
      if (auto* r = p->Get<Recorder>()) seen = r->value;
    }
  }
};

class Thrower : public Component {
 public:
  int updates = 0;
  void OnEnable() override { throw std::runtime_error("enable went wrong"); }
  void OnUpdate() override {
    // Counted before the failing access, so the count proves that a hook which threw in one frame
    // is called again in the next.
    ++updates;
    Ref<Recorder> none;
    none->value = 1;  // a missing required reference
  }
};

// Destroys its own object during a physics step.
class SelfDestructor : public Component {
 public:
  void OnPhysicsStep() override { eng::Destroy(&Object()); }
  void OnUpdate() override { g_events.push_back("self.update"); }
};

struct Registration {
  Registration() {
    TypeRegistry::Get().Add<Recorder>("Recorder", [](auto& b) {
      b.Field("label", &Recorder::label);
      b.Field("value", &Recorder::value);
    });
    TypeRegistry::Get().Add<ParentReader>("ParentReader");
    TypeRegistry::Get().Add<Thrower>("Thrower");
    TypeRegistry::Get().Add<SelfDestructor>("SelfDestructor");
  }
} g_registration;

// On an active object Add runs OnCreate and OnEnable before it returns, so those two events still
// carry "r"; on an inactive one they wait and carry the given label.
Recorder* AddRecorder(SceneObject* o, std::string label) {
  auto* r = o->Add<Recorder>();
  r->label = std::move(label);
  return r;
}

class LifecycleTest : public testing_support::EngineTest {
 protected:
  LifecycleTest() { g_events.clear(); }
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndStartPrecedesFirstStep) {
  auto* o = CreateObject("A");
  g_events.clear();
  o->Add<Recorder>()->label = "a";  // label set after OnCreate ran with the default
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.create", "r.enable"}));
  g_events.clear();
  // The default fixed step is 0.02 s, so this frame holds one physics step.
  Frame(0.02f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.start", "a.physics", "a.update"}));
  g_events.clear();
  Destroy(o);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.disable", "a.destroy"}));
  g_events.clear();
  Frame(0.02f);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
  auto* o = CreateObject("A");
  o->SetActive(false);
  AddRecorder(o, "a");
  g_events.clear();
  Frames(2);
  EXPECT_TRUE(g_events.empty());
  o->SetActive(true);
  // Activation itself runs create and enable, within the SetActive call; start is not among them,
  // as it waits for a frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.create", "a.enable"}));
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenFirstAndReactivationDoesNotRestart) {
  auto* parent = CreateObject("P");
  auto* child = CreateObject("C", parent);
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  // Gets OnStart over with, so that a second start after reactivation would show in the last list.
  Frame();
  g_events.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.disable", "p.disable"}));
  EXPECT_FALSE(child->ActiveInScene());
  EXPECT_TRUE(child->ActiveSelf());
  g_events.clear();
  parent->SetActive(true);
  // 0.001 s is far below the fixed step, so no physics events mix into the expected order.
  Frame(0.001f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.enable", "c.enable", "p.update", "c.update"}));
}

TEST_F(LifecycleTest, CloneBuildsTheWholeTreeBeforeHooksParentsFirst) {
  auto* original = CreateObject("Cat");
  auto* rec = AddRecorder(original, "orig");
  rec->value = 7;
  auto* child = CreateObject("Child", original);
  child->Add<ParentReader>();
  g_events.clear();
  SceneObject* copy = Clone(*original, Vec3(1, 2, 0), Quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Cat (copy)");
  EXPECT_EQ(copy->GetTransform().Position(), Vec3(1, 2, 0));
  // The copy's OnCreate already reports "orig" and not "r": field values are in place before the
  // first hook runs.
  EXPECT_EQ(g_events, (std::vector<std::string>{"orig.create", "orig.enable"}));
  SceneObject* copiedChild = copy->Find("Child");
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_EQ(copiedChild->Get<ParentReader>()->seen, 7);
  EXPECT_NE(copy->Get<Recorder>(), rec);
}

TEST_F(LifecycleTest, DestroyedObjectIsGoneAtOnceAndItsMemoryAtFrameEnd) {
  auto* o = CreateObject("Doomed");
  o->Add<SelfDestructor>();
  ObjectRef ref = o;
  Ref<SelfDestructor> cref = o->Get<SelfDestructor>();
  Frame(0.02f);  // destroyed in the physics step: no update later that frame
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  // An update after the destruction would have left "self.update" here.
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(world().FindByName("Doomed"), nullptr);
}

TEST_F(LifecycleTest, HookErrorsEndOnlyThatCall) {
  auto* caller = CreateObject("Caller");
  AddRecorder(caller, "before");
  Thrower* t = caller->Add<Thrower>();  // its OnEnable throws inside this Add call
  AddRecorder(caller, "after");         // the caller carries on
  EXPECT_TRUE(log.ContainsError("OnEnable of Thrower failed: enable went wrong"));
  // The throw does not switch the component off, which is why its OnUpdate still runs below.
  EXPECT_TRUE(t->ActiveAndEnabled());
  Frames(2);
  EXPECT_EQ(t->updates, 2);
  EXPECT_TRUE(log.ContainsError("OnUpdate of Thrower failed: missing Recorder"));
  // The recorder added after the throwing component is updated in both frames, so one failing hook
  // does not cut the pass short.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "after.update"), 2);
}

TEST_F(LifecycleTest, DisabledComponentSkipsHooksButKeepsItsObject) {
  auto* o = CreateObject("A");
  auto* r = AddRecorder(o, "a");
  Frame();
  g_events.clear();
  r->SetEnabled(false);
  Frame();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.disable"}));
  g_events.clear();
  r->SetEnabled(true);
  Frame();
  // No "a.start": enabling again does not repeat it.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.enable", "a.physics", "a.update"}));
}

}  // namespace
