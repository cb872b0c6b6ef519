// The event bus: listeners as (component, operation) pairs, a map that lives
// for the process, and raises that walk a snapshot of their listeners.
// The map outlives every test, so each test uses names of its own.
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/RunCoreFixture.h"

using game::EventManager;

namespace {

std::vector<std::string> g_calls;

class Listener : public eng::Component {
 public:
  std::string label = "l";
  std::string eventName;     // registered while enabled, when set
  // What a listener does to the listeners of `changes` while it is being called.
  std::string changes;
  bool addOther = false;
  Listener* removeOnRaise = nullptr;
  eng::SceneObject* destroyOnRaise = nullptr;

  void OnEnable() override {
    if (!eventName.empty()) EventManager::StartListening(eventName, this, &Listener::Heard);
  }
  void OnDisable() override {
    if (!eventName.empty()) EventManager::StopListening(eventName, this, &Listener::Heard);
  }
  void Heard() {
    g_calls.push_back(label);
    if (addOther) EventManager::StartListening(changes, this, &Listener::Other);
    if (removeOnRaise) EventManager::StopListening(changes, removeOnRaise, &Listener::Heard);
    if (destroyOnRaise) eng::Destroy(destroyOnRaise);
  }
  void Other() { g_calls.push_back(label + ".other"); }
};

class EventManagerTest : public testing_support::EngineTest {
 protected:
  EventManagerTest() { g_calls.clear(); }
  Listener* Make(const std::string& label, const std::string& eventName = "") {
    auto* o = world().CreateObject(label);
    o->SetActive(false);
    auto* l = o->Add<Listener>();
    l->label = label;
    l->eventName = eventName;
    o->SetActive(true);
    return l;
  }
  run_core_test::TraceRecorder trace;
};

TEST_F(EventManagerTest, ListenersAreEqualWhenTheyAreTheSameOperationOfTheSameComponent) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventManager::StartListening("Bus.Equality", a, &Listener::Heard);
  EventManager::StartListening("Bus.Equality", a, &Listener::Heard);
  EventManager::StartListening("Bus.Equality", a, &Listener::Other);
  EventManager::StartListening("Bus.Equality", b, &Listener::Heard);
  EventManager::TriggerEvent("Bus.Equality");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "a", "a.other", "b"}));

  g_calls.clear();
  EventManager::StopListening("Bus.Equality", game::EventListener(a, &Listener::Heard));  // a fresh handle
  EventManager::TriggerEvent("Bus.Equality");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.other", "b"}));
}

TEST_F(EventManagerTest, RaisingOrRemovingUnderAnUnknownNameCreatesNoEntryButIsTraced) {
  Listener* a = Make("a");
  EventManager::StopListening("Bus.Unknown", a, &Listener::Heard);
  EventManager::TriggerEvent("Bus.Unknown");
  EXPECT_FALSE(EventManager::HasEvent("Bus.Unknown"));
  EXPECT_EQ(trace.Of("event"), (std::vector<std::string>{"Bus.Unknown"}));
  EventManager::TriggerEvent("bus.unknown");  // names are case-sensitive
  EXPECT_FALSE(EventManager::HasEvent("bus.unknown"));
}

TEST_F(EventManagerTest, AComponentEnabledDisabledAndEnabledAgainIsCalledOncePerRaise) {
  Listener* a = Make("a", "Bus.Toggle");
  a->SetEnabled(false);
  EventManager::TriggerEvent("Bus.Toggle");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(EventManager::HasEvent("Bus.Toggle"));  // an entry stays once made
  a->SetEnabled(true);
  EventManager::TriggerEvent("Bus.Toggle");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, ADestroyedListenerIsSkippedAndDropped) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  EventManager::StartListening("Bus.Destroyed", a, &Listener::Heard);
  EventManager::StartListening("Bus.Destroyed", b, &Listener::Heard);
  eng::Destroy(&a->Object());
  Frame();  // its memory goes too
  EventManager::TriggerEvent("Bus.Destroyed");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(EventManager::ListenerCount("Bus.Destroyed"), 1u);
}

// The map outlives the scenes and engines whose components registered.
TEST(EventManagerProcessTest, ListenersOfAnEngineThatIsGoneAreNeverCalled) {
  g_calls.clear();
  {
    eng::Engine earlier;  // a scene whose components did not remove themselves
    auto* stale = earlier.GetWorld().CreateObject("stale")->Add<Listener>();
    EventManager::StartListening("Bus.Process", stale, &Listener::Heard);
  }
  eng::Engine later;
  auto* fresh = later.GetWorld().CreateObject("fresh")->Add<Listener>();
  fresh->label = "fresh";
  EventManager::StartListening("Bus.Process", fresh, &Listener::Heard);
  EventManager::TriggerEvent("Bus.Process");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"fresh"}));
}

TEST_F(EventManagerTest, ChangesMadeByAListenerLeaveTheRunningRaiseAlone) {
  Listener* first = Make("first");
  Listener* second = Make("second");
  Listener* third = Make("third");
  first->changes = "Bus.Snapshot";
  first->addOther = true;          // adds its Other under the same name
  first->removeOnRaise = second;   // removes the next listener
  first->destroyOnRaise = &third->Object();
  EventManager::StartListening("Bus.Snapshot", first, &Listener::Heard);
  EventManager::StartListening("Bus.Snapshot", second, &Listener::Heard);
  EventManager::StartListening("Bus.Snapshot", third, &Listener::Heard);
  EventManager::TriggerEvent("Bus.Snapshot");
  // Second was in the snapshot; third's component is gone; the new one waits for the next raise.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));

  g_calls.clear();
  first->addOther = false;
  first->removeOnRaise = nullptr;
  first->destroyOnRaise = nullptr;
  EventManager::TriggerEvent("Bus.Snapshot");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "first.other"}));
}

class Relay : public eng::Component {
 public:
  void Outer() {
    g_calls.push_back("outer");
    EventManager::TriggerEvent("Bus.Inner");
    g_calls.push_back("outer.end");
  }
  void Inner() { g_calls.push_back("inner"); }
};

TEST_F(EventManagerTest, AListenerMayRaiseAnotherEvent) {
  auto* relay = world().CreateObject("relay")->Add<Relay>();
  EventManager::StartListening("Bus.Outer", relay, &Relay::Outer);
  EventManager::StartListening("Bus.Outer", relay, &Relay::Outer);
  EventManager::StartListening("Bus.Inner", relay, &Relay::Inner);
  EventManager::TriggerEvent("Bus.Outer");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"outer", "inner", "outer.end", "outer", "inner", "outer.end"}));
  EXPECT_EQ(trace.Of("event"),
            (std::vector<std::string>{"Bus.Outer", "Bus.Inner", "Bus.Inner"}));
}

}  // namespace
