#pragma once
// The simulation behind the physics components: a Box2D world with a slot for
// each live body and collider; the sync from transforms to bodies before each
// step and back after it; the touching pairs after it; ray casts and layer
// contact switches. Box2D bodies and fixtures exist only while their
// components are live. Only physics sources include this header.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerContactFilter.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/TriggerSweep.h"

namespace eng {

class World;

class PhysicsCore {
 public:
  PhysicsCore();
  ~PhysicsCore();
  PhysicsCore(const PhysicsCore&) = delete;
  PhysicsCore& operator=(const PhysicsCore&) = delete;

  // The core of the running PhysicsSystem, or nullptr.
  static PhysicsCore* Current();
  // Takes in the live bodies and colliders of a world made before this core.
  void AdoptLive(World& world);

  void AddBody(PhysicsBody& body);
  void RemoveBody(PhysicsBody& body);
  void AddCollider(BoxCollider& collider);
  void RemoveCollider(BoxCollider& collider);

  // Bodies in the simulation (slot_ >= 0).
  Vec2 Velocity(const PhysicsBody& body) const;
  void SetVelocity(PhysicsBody& body, const Vec2& velocity);
  void AddImpulse(PhysicsBody& body, const Vec2& impulse);
  void MovePosition(PhysicsBody& body, const Vec2& position);
  Vec2 Position(const PhysicsBody& body) const;
  void ApplyKinematic(PhysicsBody& body);
  // The body a collider in the simulation belongs to, or nullptr when static.
  PhysicsBody* BodyOf(const BoxCollider& collider) const;

  void Step(float dt);
  // A ray asked again while nothing of its layers moved, came or went gets
  // the answer it had (a resting cat's ground rays, a shadow's).
  RayHit RayCast(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask);
  void SetLayerContacts(int layerA, int layerB, bool meet);
  bool LayerContactsMeet(int layerA, int layerB) const { return filter_.Meet(layerA, layerB); }
  void AllLayerContactsOn();
  void SetGravity(const Vec2& gravity) { world_.SetGravity({gravity.x, gravity.y}); }
  Vec2 Gravity() const { return {world_.GetGravity().x, world_.GetGravity().y}; }
  size_t TouchingCount() const { return tracker_.TouchingCount(); }

 private:
  uint32_t TakeColliderSlot();
  uint32_t TakeBodySlot();
  int NearestBodySlot(const SceneObject& object) const;
  void Attach(uint32_t slot);
  void Detach(uint32_t slot);
  void Rebuild(uint32_t slot);
  b2Fixture* BuildFixture(b2Body& body, const FixtureShape& shape, uint32_t slot, int layer);
  FixtureShape TakenShape(ColliderSlot& s, const FixtureShape& shape);
  bool KeepsBox(ColliderSlot& s, const FixtureShape& shape);
  void RefuseMove(BodySlot& s, const Pose& pose);
  void AdoptColliders(uint32_t bodySlot);
  void ApplyMass(BodySlot& s);
  void ApplyBodySettings(BodySlot& s);
  void SetFixtureLayer(ColliderSlot& s, int layer);
  void FindNewContacts();

  void SyncBodiesFromTransforms(float dt);
  void StartMove(BodySlot& s, float dt);
  void SyncCollidersFromTransforms();
  void WriteBodiesToTransforms();
  void CollectTouchingPairs();
  BoxCollider* ColliderContaining(const b2Vec2& point, uint32_t layerMask);
  RayHit CastRay(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask);

  // What a ray of a mask can see changes only where a fixture of one of its
  // layers is built, destroyed or moved, or an object changes its layer; each
  // layer keeps the stamp of its last such change.
  void LayerChanged(int layer);
  void ColliderChanged(const ColliderSlot& s);
  void BodyMoved(const b2Body& body);
  uint64_t RaySceneStamp(uint32_t layerMask);
  struct CachedRay {
    Vec2 origin{0, 0}, direction{0, 0};
    float length = 0;
    uint32_t layerMask = 0;
    uint64_t stamp = 0;  // 0: empty
    RayHit hit;
  };
  static constexpr int kCachedRays = 8;
  uint64_t layerStamps_[32] = {};
  uint64_t layerMovesSeen_ = 0;
  CachedRay rays_[kCachedRays];
  int nextRay_ = 0;

  b2World world_;
  LayerContactFilter filter_;
  SlotTables slots_;
  std::vector<uint32_t> freeColliders_, freeBodies_;
  std::vector<ContactPair> pairs_;
  std::vector<BoxCollider*> scratch_;
  ContactTracker tracker_;
  TriggerSweep sweep_;
};

}  // namespace eng
