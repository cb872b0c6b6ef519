#pragma once
// A fresh engine with the physics system installed, one physics step per
// frame, and a component that writes down every contact call it gets.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"

namespace physics_test {

using namespace eng;

// Every contact call of every ContactLog, as "Receiver: trigger begin Other @frame".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class ContactLog : public Component {
 public:
  std::vector<std::string> events;  // "trigger begin Other"
  std::vector<uint64_t> frames;     // the frame of each event

  void OnTriggerBegin(Collider& o) override { Add("trigger begin", o); }
  void OnTriggerContinue(Collider& o) override { Add("trigger continue", o); }
  void OnTriggerEnd(Collider& o) override { Add("trigger end", o); }
  void OnCollisionBegin(Collider& o) override { Add("collision begin", o); }
  void OnCollisionContinue(Collider& o) override { Add("collision continue", o); }
  void OnCollisionEnd(Collider& o) override { Add("collision end", o); }

  int Count(std::string_view event) const { return int(std::count(events.begin(), events.end(), event)); }
  std::string Last() const { return events.empty() ? "" : events.back(); }
  void Clear() {
    events.clear();
    frames.clear();
  }

 private:
  void Add(const char* what, Collider& other) {
    if (!ActiveAndEnabled() || !Object().ActiveInScene()) Journal().push_back("DELIVERED TO A GONE RECEIVER " + Name());
    events.push_back(std::string(what) + " " + other.Name());
    frames.push_back(Time::Frame());
    Journal().push_back(Name() + ": " + events.back());
  }
};

inline void RegisterTestTypes() {
  RegisterPhysicsTypes();
  TypeRegistry::Get().Add<ContactLog>("PhysicsTestContactLog");
}

class PhysicsTest : public testing_support::EngineTest {
 protected:
  static constexpr float kStep = 0.02f;
  PhysicsTest() { Journal().clear(); }

  // Frames of one fixed step each.
  void Steps(int n) { Frames(n, kStep); }
  void Step() { Frame(kStep); }

  static int Layer(std::string_view name) { return Layers::NameToLayer(name); }

  // A box collider object, built inactive and then activated, as the scene loader does.
  SceneObject* Box(std::string name, Vec2 position, Vec2 size, bool trigger = false, SceneObject* parent = nullptr) {
    SceneObject* o = world().CreateObject(std::move(name), parent);
    o->SetActive(false);
    o->GetTransform().SetPosition({position.x, position.y, 0});
    auto* c = o->Add<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    o->SetActive(true);
    return o;
  }
  SceneObject* Ground() {
    SceneObject* g = Box("Ground", {0, -0.5f}, {40, 1});
    g->SetLayer(Layer("Ground"));
    g->SetTag("Ground");
    return g;
  }
  static void MoveTo(SceneObject* o, Vec2 p) { o->GetTransform().SetPosition({p.x, p.y, 0}); }
  static Vec2 Where(SceneObject* o) {
    Vec3 p = o->GetTransform().Position();
    return {p.x, p.y};
  }

  struct Registration {
    Registration() { RegisterTestTypes(); }
  } registration_;
  PhysicsSystem physics{engine};
};

}  // namespace physics_test
