// A street of 100 bodies: a ground, a few dynamic crates resting on it and
// static triggers that scripts scroll past them every frame. Stepped with the
// contacts delivered through our components, against the same world stepped
// in bare Box2D with a contact listener of its own (its continues counted
// from the contact list, as ours are delivered).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "Targets.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"

namespace {

constexpr int kCrates = 5;
constexpr int kTriggers = 94;  // with the ground and the crates: 100 bodies
constexpr float kStep = 0.02f;
constexpr float kScroll = 0.15f;  // world units a step
constexpr float kLeft = -50, kSpan = 100;  // the triggers stand apart
constexpr int kWarmSteps = 200;

float CrateX(int i) { return -8 + 4.0f * float(i); }
float TriggerX(int i) { return kLeft + kSpan / kTriggers * float(i); }
// Three rows: on the ground (a can), at a crate's height (a dog), above (a bird).
float TriggerY(int i) { return 0.4f + 0.8f * float(i % 3); }
float Scrolled(float x) {
  x -= kScroll;
  return x < kLeft ? x + kSpan : x;
}

// Counts the contact calls it receives.
class ContactCounter : public eng::Component {
 public:
  static inline long calls = 0;
  void OnTriggerBegin(eng::Collider&) override { ++calls; }
  void OnTriggerContinue(eng::Collider&) override { ++calls; }
  void OnTriggerEnd(eng::Collider&) override { ++calls; }
  void OnCollisionBegin(eng::Collider&) override { ++calls; }
  void OnCollisionContinue(eng::Collider&) override { ++calls; }
  void OnCollisionEnd(eng::Collider&) override { ++calls; }
};

eng::SceneObject* AddBox(eng::World& world, const char* name, eng::Vec2 position, eng::Vec2 size, bool trigger) {
  eng::SceneObject* o = world.CreateObject(name);
  o->SetActive(false);
  o->GetTransform().SetPosition({position.x, position.y, 0});
  auto* box = o->Add<eng::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  o->Add<ContactCounter>();
  o->SetActive(true);
  return o;
}

void BM_OurPhysics100(benchmark::State& state) {
  eng::Engine engine;
  eng::RegisterPhysicsTypes();
  eng::PhysicsSystem physics(engine);
  eng::World& world = engine.GetWorld();
  AddBox(world, "Ground", {0, -0.5f}, {120, 1}, false);
  for (int i = 0; i < kCrates; ++i) AddBox(world, "Crate", {CrateX(i), 0.5f}, {1, 1}, false)->Add<eng::PhysicsBody>();
  std::vector<eng::Transform*> triggers;
  for (int i = 0; i < kTriggers; ++i)
    triggers.push_back(&AddBox(world, "Hazard", {TriggerX(i), TriggerY(i)}, {0.8f, 0.8f}, true)->GetTransform());

  auto frame = [&] {
    for (eng::Transform* t : triggers) {
      eng::Vec3 p = t->Position();
      p.x = Scrolled(p.x);
      t->SetPosition(p);
    }
    engine.RunFrame(kStep);
  };
  for (int i = 0; i < kWarmSteps; ++i) frame();
  ContactCounter::calls = 0;
  for (auto _ : state) frame();
  state.counters["calls/step"] = benchmark::Counter(double(ContactCounter::calls) / double(state.iterations()));
}

class BareListener : public b2ContactListener {
 public:
  long calls = 0;
  void BeginContact(b2Contact*) override { calls += 2; }  // both parties
  void EndContact(b2Contact*) override { calls += 2; }
};

b2Body* AddBareBox(b2World& world, b2BodyType type, b2Vec2 position, b2Vec2 size, bool trigger) {
  b2BodyDef def;
  def.type = type;
  def.position = position;
  def.allowSleep = false;  // as ours: resting crates must meet what scrolls into them
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(size.x / 2, size.y / 2);
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.isSensor = trigger;
  fixture.density = trigger ? 0.0f : 1.0f;
  body->CreateFixture(&fixture);
  return body;
}

void BM_BareBox2D100(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  BareListener listener;
  world.SetContactListener(&listener);
  AddBareBox(world, b2_staticBody, {0, -0.5f}, {120, 1}, false);
  for (int i = 0; i < kCrates; ++i) AddBareBox(world, b2_dynamicBody, {CrateX(i), 0.5f}, {1, 1}, false);
  std::vector<b2Body*> triggers;
  for (int i = 0; i < kTriggers; ++i)
    triggers.push_back(AddBareBox(world, b2_staticBody, {TriggerX(i), TriggerY(i)}, {0.8f, 0.8f}, true));

  auto frame = [&] {
    for (b2Body* b : triggers) b->SetTransform({Scrolled(b->GetPosition().x), b->GetPosition().y}, 0);
    world.Step(kStep, 8, 3);
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
      if (c->IsTouching()) listener.calls += 2;
  };
  for (int i = 0; i < kWarmSteps; ++i) frame();
  listener.calls = 0;
  for (auto _ : state) frame();
  state.counters["calls/step"] = benchmark::Counter(double(listener.calls) / double(state.iterations()));
}

}  // namespace

BENCHMARK(BM_OurPhysics100);
BENCHMARK(BM_BareBox2D100);
NL_TARGET("physics-100", "BM_OurPhysics100", "BM_BareBox2D100", 1.5);
