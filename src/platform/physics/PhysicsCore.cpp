#include "platform/physics/PhysicsCore.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/WorldLimits.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace eng {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D needs boxes of some size; smaller ones are kept at this half size.
constexpr float kMinHalfSize = 0.5f * b2_linearSlop;
// Differences this small come from rounding through the transform chain, not from scripts.
constexpr float kPositionTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-4f;
// A collider whose body just left, until it is attached again.
constexpr int kOrphan = -2;

b2Vec2 ToB2(const Vec2& v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

Vec2 Rotate(const Vec2& v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Near(const Vec2& a, const Vec2& b) {
  return std::abs(a.x - b.x) <= kPositionTolerance && std::abs(a.y - b.y) <= kPositionTolerance;
}
bool SameAngle(float a, float b) {
  float d = std::abs(a - b);
  if (d > b2_pi) d = std::abs(std::remainder(d, 2 * b2_pi));  // a turn apart is the same
  return d <= kAngleTolerance;
}
bool SamePose(const Pose& a, const Pose& b) { return Near(a.position, b.position) && SameAngle(a.angle, b.angle); }
bool SameShape(const FixtureShape& a, const FixtureShape& b) {
  return a.trigger == b.trigger && Near(a.center, b.center) && Near(a.halfSize, b.halfSize) &&
         SameAngle(a.angle, b.angle);
}

Pose PoseOf(const Transform& t) {
  const Vec3 p = t.Position();
  const Vec3 x = t.Rotation() * Vec3(1, 0, 0);
  return {{p.x, p.y}, std::atan2(x.y, x.x)};
}

Pose PoseOf(const b2Body& b) { return {FromB2(b.GetPosition()), b.GetAngle()}; }

// A collider's box in the frame of a body placed at the pose.
FixtureShape ShapeInFrame(const OrientedBox& box, const Pose& frame, bool trigger) {
  FixtureShape s;
  s.center = Rotate(box.center - frame.position, -frame.angle);
  s.angle = box.angle - frame.angle;
  s.halfSize = glm::max(box.halfSize, Vec2(kMinHalfSize, kMinHalfSize));
  s.trigger = trigger;
  return s;
}

// ---- what the library can take ----
// Box2D asserts on a position that is not a number, a ray that rounds to no
// length and mass sums that round to nothing; every value goes through these
// on its way in.

bool WithinWorld(const Vec2& p) { return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate; }
bool Takes(const Pose& p) { return WithinWorld(p.position) && std::isfinite(p.angle); }
bool TakesSpeed(const Vec2& v) { return std::abs(v.x) <= kMaxSpeed && std::abs(v.y) <= kMaxSpeed; }
bool TakesGravityScale(float g) { return std::abs(g) <= kMaxGravityScale; }
bool TakesMass(float m) { return std::isfinite(m) && m <= kMaxMass; }

// A box in its body's frame whose corners stay apart in floats: one far from
// its body's origin rounds to a line or a point.
bool Takes(const FixtureShape& s) {
  const float far = std::max(std::abs(s.center.x), std::abs(s.center.y));
  const float smallest = std::min(s.halfSize.x, s.halfSize.y);
  if (!(far <= 2 * kMaxCoordinate) || !(std::max(s.halfSize.x, s.halfSize.y) <= 0.5f * kMaxBoxSide) ||
      !(smallest > 0) || !std::isfinite(s.angle))
    return false;
  const float corner = far + smallest;
  return corner - far >= 0.5f * smallest;
}

float IntoWorld(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kMaxCoordinate, kMaxCoordinate); }
Pose IntoWorld(const Pose& p) {
  return {{IntoWorld(p.position.x), IntoWorld(p.position.y)}, std::isfinite(p.angle) ? p.angle : 0.0f};
}

// The nearest box the library takes: sides clamped, and at the body's origin
// when its place cannot be held.
FixtureShape Taken(FixtureShape s) {
  auto side = [](float h) { return std::isnan(h) ? kMinHalfSize : std::clamp(h, kMinHalfSize, 0.5f * kMaxBoxSide); };
  s.halfSize = {side(s.halfSize.x), side(s.halfSize.y)};
  if (!std::isfinite(s.angle)) s.angle = 0;
  if (!Takes(s)) s.center = {0, 0};
  return s;
}

std::string Shown(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}
std::string Shown(const Vec2& v) { return "[" + Shown(v.x) + ", " + Shown(v.y) + "]"; }

// One warning for each body or collider in its life: a value that goes wrong
// once is usually wrong at every step after, and for every pooled copy again.
void WarnOnce(bool& warned, const SceneObject& object, const std::string& what) {
  if (warned) return;
  warned = true;
  Log::Warning("physics: '" + object.Name() + "' " + what, &object);
}

const std::string kBeyond = " is beyond what the physics can take";

bool InMask(const BoxCollider& c, uint32_t mask) { return (mask >> c.Object().Layer()) & 1u; }

// The nearest fixture of the mask along a ray.
class NearestRayHit : public b2RayCastCallback {
 public:
  NearestRayHit(const SlotTables& slots, uint32_t mask) : slots_(slots), mask_(mask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
    const uint32_t slot = SlotOfFixture(fixture);
    if (!InMask(*slots_.colliders[slot].collider, mask_)) return -1;  // pass through
    hit = slot;
    this->point = point;
    this->fraction = fraction;
    return fraction;  // only nearer fixtures are reported from now on
  }
  int64_t hit = -1;
  b2Vec2 point{0, 0};
  float fraction = 0;

 private:
  const SlotTables& slots_;
  uint32_t mask_;
};

// The fixture of the mask that contains a point (the lowest slot when several do).
class ContainingQuery : public b2QueryCallback {
 public:
  ContainingQuery(const SlotTables& slots, uint32_t mask, const b2Vec2& point)
      : slots_(slots), mask_(mask), point_(point) {}
  bool ReportFixture(b2Fixture* fixture) override {
    const uint32_t slot = SlotOfFixture(fixture);
    if (found >= 0 && slot >= uint32_t(found)) return true;
    if (InMask(*slots_.colliders[slot].collider, mask_) && fixture->TestPoint(point_)) found = slot;
    return true;
  }
  int64_t found = -1;

 private:
  const SlotTables& slots_;
  uint32_t mask_;
  b2Vec2 point_;
};

}  // namespace

namespace {
constexpr size_t kReservedSlots = 256;
// Unique over every core of the process, so that a new world's stamps never
// repeat an old one's.
std::atomic<uint64_t> raySceneStamps{0};
uint64_t NextRaySceneStamp() { return raySceneStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Vec2& a, const Vec2& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
}  // namespace

PhysicsCore::PhysicsCore() : world_(b2Vec2(0, -9.81f)), tracker_(slots_) {
  const uint64_t born = NextRaySceneStamp();
  for (uint64_t& stamp : layerStamps_) stamp = born;
  layerMovesSeen_ = SceneObject::LayerMoves();
  world_.SetContactFilter(&filter_);
  pairs_.reserve(256);
  scratch_.reserve(16);
  // Room for a level's colliders up front: pooled copies take their slots as
  // they come into play, and a new peak of live copies mid-run must not grow
  // the tables in a steady frame.
  slots_.colliders.reserve(kReservedSlots);
  freeColliders_.reserve(kReservedSlots);
  slots_.bodies.reserve(kReservedSlots);
  freeBodies_.reserve(kReservedSlots);
}

PhysicsCore::~PhysicsCore() {
  // The Box2D world frees its bodies; the components only forget their slots.
  for (ColliderSlot& s : slots_.colliders)
    if (s.collider) s.collider->slot_ = -1;
  for (BodySlot& s : slots_.bodies) {
    if (!s.body) continue;
    s.body->velocity_ = FromB2(s.b2->GetLinearVelocity());
    s.body->slot_ = -1;
  }
}

PhysicsCore* PhysicsCore::Current() {
  PhysicsSystem* system = PhysicsSystem::Current();
  return system ? &system->Core() : nullptr;
}

void PhysicsCore::AdoptLive(World& world) {
  // Bodies first, so that each collider finds its body.
  world.ForEachObject([&](SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i)
      if (auto* b = ComponentAs<PhysicsBody>(o.ComponentAt(i)); b && b->ActiveAndEnabled() && b->slot_ < 0)
        AddBody(*b);
  });
  world.ForEachObject([&](SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i)
      if (auto* c = ComponentAs<BoxCollider>(o.ComponentAt(i)); c && c->ActiveAndEnabled() && c->slot_ < 0)
        AddCollider(*c);
  });
}

// ---- slots ----

uint32_t PhysicsCore::TakeColliderSlot() {
  if (!freeColliders_.empty()) {
    uint32_t slot = freeColliders_.back();
    freeColliders_.pop_back();
    return slot;
  }
  slots_.colliders.emplace_back();
  // A free list never holds more than every slot: freeing then allocates nothing.
  freeColliders_.reserve(slots_.colliders.capacity());
  return uint32_t(slots_.colliders.size() - 1);
}

uint32_t PhysicsCore::TakeBodySlot() {
  if (!freeBodies_.empty()) {
    uint32_t slot = freeBodies_.back();
    freeBodies_.pop_back();
    return slot;
  }
  slots_.bodies.emplace_back();
  freeBodies_.reserve(slots_.bodies.capacity());
  return uint32_t(slots_.bodies.size() - 1);
}

int PhysicsCore::NearestBodySlot(const SceneObject& object) const {
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (size_t i = 0; i < o->ComponentCount(); ++i)
      if (auto* b = ComponentAs<PhysicsBody>(o->ComponentAt(i)); b && b->slot_ >= 0) return b->slot_;
  return -1;
}

// ---- bodies ----

void PhysicsCore::AddBody(PhysicsBody& body) {
  const uint32_t slot = TakeBodySlot();
  BodySlot& s = slots_.bodies[slot];
  Pose pose = PoseOf(body.GetTransform());
  if (!Takes(pose)) {
    WarnOnce(body.warned_, body.Object(), "is placed at " + Shown(pose.position) + ", which" + kBeyond +
                                          " (within " + Shown(kMaxCoordinate) + " of the origin); its body starts at " +
                                          Shown(IntoWorld(pose).position));
    pose = IntoWorld(pose);
  }
  if (!TakesSpeed(body.velocity_)) {
    WarnOnce(body.warned_, body.Object(), "has the velocity " + Shown(body.velocity_) + ", which" + kBeyond +
                                          "; its body starts at rest");
    body.velocity_ = {0, 0};
  }
  b2BodyDef def;
  def.type = body.kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(body.velocity_);
  def.gravityScale = TakesGravityScale(body.gravityScale) ? body.gravityScale : 1.0f;
  def.fixedRotation = body.fixedRotation;
  // A resting dynamic body must still meet the colliders that scripts move
  // into it. A kinematic one meets only dynamic bodies, which never sleep, so
  // it may: a still or script-placed one then costs the solver nothing.
  def.allowSleep = body.kinematic;
  s.body = &body;
  s.b2 = world_.CreateBody(&def);
  s.written = pose;
  s.kinematic = body.kinematic;
  s.fixedRotation = body.fixedRotation;
  s.gravityScale = def.gravityScale;
  s.mass = TakesMass(body.mass) ? body.mass : 1.0f;
  s.moving = false;
  body.slot_ = int(slot);
  AdoptColliders(slot);
  ApplyMass(slots_.bodies[slot]);
}

// Live colliders under a body that just went live move onto it.
void PhysicsCore::AdoptColliders(uint32_t bodySlot) {
  scratch_.clear();
  slots_.bodies[bodySlot].body->Object().GetAllInChildren<BoxCollider>(scratch_);
  for (BoxCollider* c : scratch_) {
    if (c->slot_ < 0 || slots_.colliders[size_t(c->slot_)].body == int(bodySlot)) continue;
    if (NearestBodySlot(c->Object()) == int(bodySlot)) Rebuild(uint32_t(c->slot_));
  }
}

void PhysicsCore::RemoveBody(PhysicsBody& body) {
  const uint32_t slot = uint32_t(body.slot_);
  BodySlot& s = slots_.bodies[slot];
  body.velocity_ = FromB2(s.b2->GetLinearVelocity());
  body.slot_ = -1;
  BodyMoved(*s.b2);
  world_.DestroyBody(s.b2);  // and the fixtures of its colliders
  s.b2 = nullptr;
  s.body = nullptr;
  ++s.generation;
  freeBodies_.push_back(slot);
  // Its colliders lost their fixtures with it; they go to the next body
  // above, or stand on their own.
  for (ColliderSlot& c : slots_.colliders) {
    if (!c.collider || c.body != int(slot)) continue;
    c.fixture = nullptr;
    c.body = kOrphan;
  }
  for (uint32_t i = 0; i < slots_.colliders.size(); ++i)
    if (slots_.colliders[i].collider && slots_.colliders[i].body == kOrphan) Attach(i);
}

// Fixtures weigh nothing to Box2D, whose own sums in floats assert on a box far
// from its body. The body's mass is spread over its solid boxes by area here,
// in doubles (triggers weigh nothing); where floats cannot hold its turning
// inertia about its centre, the body does not turn.
void PhysicsCore::ApplyMass(BodySlot& s) {
  if (s.b2->GetType() != b2_dynamicBody) return;
  double area = 0, cx = 0, cy = 0;
  for (b2Fixture* f = s.b2->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    const FixtureShape& box = slots_.colliders[SlotOfFixture(f)].shape;
    const double a = 4.0 * double(box.halfSize.x) * double(box.halfSize.y);
    area += a;
    cx += a * box.center.x;
    cy += a * box.center.y;
  }
  b2MassData data;
  data.mass = s.mass > 0 ? s.mass : 1;
  data.center = {0, 0};
  data.I = 0;
  if (area > 0) {
    const double mx = cx / area, my = cy / area;
    double inertia = 0;  // about the centre of mass
    for (b2Fixture* f = s.b2->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      const FixtureShape& box = slots_.colliders[SlotOfFixture(f)].shape;
      const double hx = box.halfSize.x, hy = box.halfSize.y, dx = box.center.x - mx, dy = box.center.y - my;
      inertia += 4.0 * hx * hy * ((hx * hx + hy * hy) / 3.0 + dx * dx + dy * dy);
    }
    inertia *= data.mass / area;
    data.center = {float(mx), float(my)};
    // Box2D takes the inertia about the body's origin and takes the centre's share off again in floats.
    data.I = float(inertia + data.mass * (mx * mx + my * my));
    const float left = data.I - data.mass * b2Dot(data.center, data.center);
    if (!std::isfinite(data.I) || !(left > 0.5f * float(inertia))) {
      if (!s.fixedRotation)
        WarnOnce(s.body->warned_, s.body->Object(), "has boxes too far from its body's origin for it to turn; it does not turn");
      data.I = 0;
    }
  }
  s.b2->SetMassData(&data);
}

void PhysicsCore::ApplyBodySettings(BodySlot& s) {
  PhysicsBody& body = *s.body;
  if (body.kinematic != s.kinematic) {
    s.kinematic = body.kinematic;
    s.b2->SetType(s.kinematic ? b2_kinematicBody : b2_dynamicBody);
    s.b2->SetSleepingAllowed(s.kinematic);
    ApplyMass(s);
  }
  if (body.gravityScale != s.gravityScale) {
    if (TakesGravityScale(body.gravityScale)) {
      s.gravityScale = body.gravityScale;
      s.b2->SetGravityScale(s.gravityScale);
    } else {
      WarnOnce(body.warned_, body.Object(), "has the gravity scale " + Shown(body.gravityScale) + ", which" + kBeyond +
                                            " (" + Shown(kMaxGravityScale) + " either way); it keeps " +
                                            Shown(s.gravityScale));
    }
  }
  if (body.fixedRotation != s.fixedRotation) {
    s.fixedRotation = body.fixedRotation;
    s.b2->SetFixedRotation(s.fixedRotation);  // and Box2D sums the mass again
    ApplyMass(s);
  }
  if (body.mass != s.mass) {
    if (TakesMass(body.mass)) {
      s.mass = body.mass;
      ApplyMass(s);
    } else {
      WarnOnce(body.warned_, body.Object(), "has the mass " + Shown(body.mass) + ", which" + kBeyond + " (up to " +
                                            Shown(kMaxMass) + "); it keeps " + Shown(s.mass));
    }
  }
}

Vec2 PhysicsCore::Velocity(const PhysicsBody& body) const {
  return FromB2(slots_.bodies[size_t(body.slot_)].b2->GetLinearVelocity());
}
void PhysicsCore::SetVelocity(PhysicsBody& body, const Vec2& velocity) {
  BodySlot& s = slots_.bodies[size_t(body.slot_)];
  if (!TakesSpeed(velocity)) {
    WarnOnce(body.warned_, body.Object(), "was given the velocity " + Shown(velocity) + ", which" + kBeyond + " (" +
                                          Shown(kMaxSpeed) + " a second); it keeps its own");
    return;
  }
  s.b2->SetLinearVelocity(ToB2(velocity));
}
void PhysicsCore::AddImpulse(PhysicsBody& body, const Vec2& impulse) {
  BodySlot& s = slots_.bodies[size_t(body.slot_)];
  if (s.b2->GetType() == b2_dynamicBody && !TakesSpeed(FromB2(s.b2->GetLinearVelocity()) + impulse / s.b2->GetMass())) {
    WarnOnce(body.warned_, body.Object(), "was given the impulse " + Shown(impulse) + ", which would take it beyond what "
                                          "the physics can take; it keeps its velocity");
    return;
  }
  s.b2->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}
void PhysicsCore::MovePosition(PhysicsBody& body, const Vec2& position) {
  BodySlot& s = slots_.bodies[size_t(body.slot_)];
  if (!WithinWorld(position)) {
    WarnOnce(body.warned_, body.Object(), "was moved to " + Shown(position) + ", which" + kBeyond +
                                          "; its body stays where it was");
    return;
  }
  s.moving = true;
  s.moveTarget = position;
}
Vec2 PhysicsCore::Position(const PhysicsBody& body) const {
  return FromB2(slots_.bodies[size_t(body.slot_)].b2->GetPosition());
}
void PhysicsCore::ApplyKinematic(PhysicsBody& body) { ApplyBodySettings(slots_.bodies[size_t(body.slot_)]); }

// ---- colliders ----

void PhysicsCore::AddCollider(BoxCollider& collider) {
  const uint32_t slot = TakeColliderSlot();
  slots_.colliders[slot].collider = &collider;
  collider.slot_ = int(slot);
  Attach(slot);
}

void PhysicsCore::RemoveCollider(BoxCollider& collider) {
  const uint32_t slot = uint32_t(collider.slot_);
  ColliderSlot& s = slots_.colliders[slot];
  SceneObject* bodyObject = slots_.BodyObjectOf(s);
  const uint32_t generation = s.generation;
  Detach(slot);
  s.collider = nullptr;
  ++s.generation;
  freeColliders_.push_back(slot);
  collider.slot_ = -1;
  tracker_.Forget(slot, generation, collider, bodyObject);
}

PhysicsBody* PhysicsCore::BodyOf(const BoxCollider& collider) const {
  const int body = slots_.colliders[size_t(collider.slot_)].body;
  return body < 0 ? nullptr : slots_.bodies[size_t(body)].body;
}

void PhysicsCore::Attach(uint32_t slot) {
  ColliderSlot& s = slots_.colliders[slot];
  const BoxCollider& c = *s.collider;
  const OrientedBox box = c.WorldBox();
  s.layer = c.Object().Layer();
  s.parent = c.Object().Parent();
  s.body = NearestBodySlot(c.Object());
  if (s.body >= 0) {
    BodySlot& b = slots_.bodies[size_t(s.body)];
    s.shape = TakenShape(s, ShapeInFrame(box, PoseOf(*b.b2), c.isTrigger));
    s.fixture = BuildFixture(*b.b2, s.shape, slot, s.layer);
    ApplyMass(b);
    return;
  }
  s.staticPose = {box.center, box.angle};
  if (!Takes(s.staticPose)) {
    WarnOnce(c.warned_, c.Object(), "has its box at " + Shown(box.center) + ", which" + kBeyond + " (within " +
                                       Shown(kMaxCoordinate) + " of the origin); it stands at the edge");
    s.staticPose = IntoWorld(s.staticPose);
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(s.staticPose.position);
  def.angle = s.staticPose.angle;
  s.staticBody = world_.CreateBody(&def);
  s.shape = TakenShape(s, ShapeInFrame(box, s.staticPose, c.isTrigger));
  s.fixture = BuildFixture(*s.staticBody, s.shape, slot, s.layer);
}

FixtureShape PhysicsCore::TakenShape(ColliderSlot& s, const FixtureShape& shape) {
  if (Takes(shape)) return shape;
  WarnOnce(s.collider->warned_, s.collider->Object(), "has a box (size " + Shown(s.collider->size) + ", offset " +
                                               Shown(s.collider->offset) + ")" + " that the physics cannot take; " +
                                               "it keeps the nearest box it can");
  return Taken(shape);
}

b2Fixture* PhysicsCore::BuildFixture(b2Body& body, const FixtureShape& shape, uint32_t slot, int layer) {
  b2PolygonShape box;
  box.SetAsBox(shape.halfSize.x, shape.halfSize.y, ToB2(shape.center), shape.angle);
  b2FixtureDef def;
  def.shape = &box;
  def.isSensor = shape.trigger;
  def.density = 0;  // the body's mass is ours (ApplyMass)
  def.userData.pointer = slot;
  def.filter.categoryBits = uint16_t(layer);
  def.filter.maskBits = 0xFFFF;
  def.filter.groupIndex = 0;
  LayerChanged(layer);
  return body.CreateFixture(&def);
}

void PhysicsCore::Detach(uint32_t slot) {
  ColliderSlot& s = slots_.colliders[slot];
  if (s.fixture) ColliderChanged(s);
  if (s.staticBody) {
    world_.DestroyBody(s.staticBody);
  } else if (s.fixture && s.body >= 0) {
    BodySlot& b = slots_.bodies[size_t(s.body)];
    b.b2->DestroyFixture(s.fixture);
    ApplyMass(b);
  }
  s.fixture = nullptr;
  s.staticBody = nullptr;
  s.body = -1;
}

void PhysicsCore::Rebuild(uint32_t slot) {
  Detach(slot);
  Attach(slot);
}

void PhysicsCore::SetFixtureLayer(ColliderSlot& s, int layer) {
  LayerChanged(s.layer);
  LayerChanged(layer);
  s.layer = layer;
  b2Filter filter = s.fixture->GetFilterData();
  filter.categoryBits = uint16_t(layer);
  s.fixture->SetFilterData(filter);  // refilters its contacts
}

// ---- layer contacts ----

void PhysicsCore::SetLayerContacts(int layerA, int layerB, bool meet) {
  if (!filter_.Set(layerA, layerB, meet)) return;
  for (ColliderSlot& s : slots_.colliders)
    if (s.collider && (s.layer == layerA || s.layer == layerB)) s.fixture->Refilter();
  FindNewContacts();
}

void PhysicsCore::AllLayerContactsOn() {
  filter_.AllOn();
  for (ColliderSlot& s : slots_.colliders)
    if (s.collider) s.fixture->Refilter();
  FindNewContacts();
}

void PhysicsCore::FindNewContacts() {
  // Box2D pairs refiltered fixtures only at the end of its next step, which
  // would begin their contacts a step late; pairing them now keeps the
  // promise that switched-on contacts begin at the next step.
  const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
}

// ---- the step ----

void PhysicsCore::Step(float dt) {
  SyncBodiesFromTransforms(dt);
  SyncCollidersFromTransforms();
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  WriteBodiesToTransforms();
  CollectTouchingPairs();
  tracker_.Update(pairs_);
}

void PhysicsCore::SyncBodiesFromTransforms(float dt) {
  for (BodySlot& s : slots_.bodies) {
    if (!s.body) continue;
    ApplyBodySettings(s);
    const Pose pose = PoseOf(s.body->GetTransform());
    if (!SamePose(pose, s.written)) {  // a script moved the object
      if (Takes(pose)) {
        s.b2->SetTransform(ToB2(pose.position), pose.angle);
        BodyMoved(*s.b2);
        s.written = pose;
      } else {
        RefuseMove(s, pose);
      }
    }
    if (s.moving) StartMove(s, dt);
  }
}

// The body stays where it was, and its object goes back to it.
void PhysicsCore::RefuseMove(BodySlot& s, const Pose& pose) {
  WarnOnce(s.body->warned_, s.body->Object(), "was moved to " + Shown(pose.position) + ", which" + kBeyond + " (within " +
                                           Shown(kMaxCoordinate) + " of the origin); its body stays where it was");
  Transform& t = s.body->GetTransform();
  t.SetPosition({s.written.position.x, s.written.position.y, std::isfinite(t.Position().z) ? t.Position().z : 0.0f});
  if (!std::isfinite(pose.angle)) t.SetRotation(glm::angleAxis(s.written.angle, Vec3(0, 0, 1)));
}

// A move through the solver: the velocity that arrives in one step, restored
// after it. Box2D moves a body at most b2_maxTranslation a step, so a longer
// move is a jump.
void PhysicsCore::StartMove(BodySlot& s, float dt) {
  const Vec2 delta = s.moveTarget - FromB2(s.b2->GetPosition());
  if (glm::length(delta) >= 0.99f * b2_maxTranslation) {
    s.b2->SetTransform(ToB2(s.moveTarget), s.b2->GetAngle());
    BodyMoved(*s.b2);
    s.moving = false;
    return;
  }
  s.velocityBeforeMove = s.b2->GetLinearVelocity();
  s.b2->SetLinearVelocity(ToB2(delta / dt));
}

void PhysicsCore::SyncCollidersFromTransforms() {
  bool layersChanged = false;
  for (uint32_t i = 0; i < slots_.colliders.size(); ++i) {
    ColliderSlot& s = slots_.colliders[i];
    if (!s.collider) continue;
    const BoxCollider& c = *s.collider;
    if (c.Object().Layer() != s.layer) {
      SetFixtureLayer(s, c.Object().Layer());
      layersChanged = true;
    }
    if (c.Object().Parent() != s.parent) {  // moved to another parent: maybe under another body
      Rebuild(i);
      continue;
    }
    const OrientedBox box = c.WorldBox();
    if (s.body >= 0) {
      const FixtureShape shape = ShapeInFrame(box, PoseOf(*slots_.bodies[size_t(s.body)].b2), c.isTrigger);
      if (!SameShape(shape, s.shape) && KeepsBox(s, shape)) Rebuild(i);
      continue;
    }
    const Pose pose{box.center, box.angle};
    const FixtureShape shape = ShapeInFrame(box, pose, c.isTrigger);
    if (SameShape(shape, s.shape) && SamePose(pose, s.staticPose)) continue;
    if (!Takes(pose)) {
      WarnOnce(c.warned_, c.Object(), "was moved to " + Shown(box.center) + ", which" + kBeyond +
                                         "; its box stays where it was");
    } else if (!SameShape(shape, s.shape)) {
      if (KeepsBox(s, shape)) Rebuild(i);
    } else {
      s.staticBody->SetTransform(ToB2(pose.position), pose.angle);
      LayerChanged(s.layer);
      s.staticPose = pose;
    }
  }
  if (layersChanged) FindNewContacts();
}

// A changed box the library cannot take: the collider keeps the box it has.
bool PhysicsCore::KeepsBox(ColliderSlot& s, const FixtureShape& shape) {
  if (Takes(shape)) return true;
  WarnOnce(s.collider->warned_, s.collider->Object(), "has a box (size " + Shown(s.collider->size) + ", offset " +
                                               Shown(s.collider->offset) + ") that the physics cannot take; it keeps "
                                               "the box it had");
  return false;
}

void PhysicsCore::WriteBodiesToTransforms() {
  for (BodySlot& s : slots_.bodies) {
    if (!s.body) continue;
    if (s.moving) {
      s.b2->SetLinearVelocity(s.velocityBeforeMove);
      s.moving = false;
    }
    const Pose now = PoseOf(*s.b2);
    if (now.position == s.written.position && now.angle == s.written.angle) continue;
    BodyMoved(*s.b2);
    Transform& t = s.body->GetTransform();
    t.SetPosition({now.position.x, now.position.y, t.Position().z});
    if (now.angle != s.written.angle) t.SetRotation(glm::angleAxis(now.angle, Vec3(0, 0, 1)));
    s.written = now;
  }
}

void PhysicsCore::CollectTouchingPairs() {
  pairs_.clear();
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    const b2Fixture* a = c->GetFixtureA();
    const b2Fixture* b = c->GetFixtureB();
    pairs_.push_back(ContactPair::Of(SlotOfFixture(a), SlotOfFixture(b), a->IsSensor() || b->IsSensor()));
  }
  sweep_.Collect(slots_, filter_, pairs_);
}

// ---- queries ----

RayHit PhysicsCore::RayCast(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask) {
  const uint64_t stamp = RaySceneStamp(layerMask);
  for (const CachedRay& r : rays_)
    if (r.stamp == stamp && r.layerMask == layerMask && SameBits(r.length, length) && SameBits(r.origin, origin) &&
        SameBits(r.direction, direction))
      return r.hit;
  CachedRay& r = rays_[nextRay_];
  nextRay_ = (nextRay_ + 1) % kCachedRays;
  r = {origin, direction, length, layerMask, stamp, CastRay(origin, direction, length, layerMask)};
  return r.hit;
}

RayHit PhysicsCore::CastRay(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask) {
  RayHit hit;
  const float norm = glm::length(direction);
  if (layerMask == 0 || !(norm > 0) || !std::isfinite(norm) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y))
    return hit;
  // Box2D's ray misses a box it starts in; a cat sunk a hair into the ground must still stand on it.
  if (BoxCollider* inside = ColliderContaining(ToB2(origin), layerMask)) {
    hit.collider = inside;
    hit.point = origin;
    return hit;
  }
  if (!(length > 0) || !std::isfinite(length)) return hit;
  const b2Vec2 from = ToB2(origin), to = ToB2(origin + direction / norm * length);
  // Far out a short ray rounds to no length, which the library asserts on.
  if (!to.IsValid() || !((to - from).LengthSquared() > 0)) return hit;
  NearestRayHit nearest(slots_, layerMask);
  world_.RayCast(&nearest, from, to);
  if (nearest.hit < 0) return hit;
  hit.collider = slots_.colliders[size_t(nearest.hit)].collider;
  hit.point = FromB2(nearest.point);
  hit.distance = nearest.fraction * length;
  return hit;
}

void PhysicsCore::LayerChanged(int layer) { layerStamps_[layer & 31] = NextRaySceneStamp(); }

// Until the next step a fixture keeps the layer it was filtered with, while
// rays already go by its object's new one: both change.
void PhysicsCore::ColliderChanged(const ColliderSlot& s) {
  LayerChanged(s.layer);
  LayerChanged(s.collider->Object().Layer());
}

void PhysicsCore::BodyMoved(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    ColliderChanged(slots_.colliders[SlotOfFixture(f)]);
}

uint64_t PhysicsCore::RaySceneStamp(uint32_t layerMask) {
  // A ray tells layers apart by each object's layer now, not by its fixture's:
  // any object's new layer may show or hide a collider at once.
  if (const uint64_t moves = SceneObject::LayerMoves(); moves != layerMovesSeen_) {
    layerMovesSeen_ = moves;
    const uint64_t now = NextRaySceneStamp();
    for (uint64_t& stamp : layerStamps_) stamp = now;
  }
  uint64_t latest = 0;
  for (uint32_t bits = layerMask; bits; bits &= bits - 1) latest = std::max(latest, layerStamps_[std::countr_zero(bits)]);
  return latest;
}

BoxCollider* PhysicsCore::ColliderContaining(const b2Vec2& point, uint32_t layerMask) {
  ContainingQuery query(slots_, layerMask, point);
  b2AABB box;
  box.lowerBound = point;
  box.upperBound = point;
  world_.QueryAABB(&query, box);
  return query.found < 0 ? nullptr : slots_.colliders[size_t(query.found)].collider;
}

}  // namespace eng
