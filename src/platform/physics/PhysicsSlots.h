#pragma once
// The records the simulation keeps for each live body and collider. A slot is
// reused after its component leaves; the generation tells an old record from
// the new one. Only physics sources include this header.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace eng {

class BoxCollider;
class PhysicsBody;
class SceneObject;

// A position and an angle in radians, as Box2D places bodies.
struct Pose {
  Vec2 position{0, 0};
  float angle = 0;
};

// What a fixture was built from: the box in its body's frame.
struct FixtureShape {
  Vec2 center{0, 0};
  Vec2 halfSize{0, 0};
  float angle = 0;
  bool trigger = false;
};

struct ColliderSlot {
  BoxCollider* collider = nullptr;  // nullptr while the slot is free
  uint32_t generation = 1;
  b2Fixture* fixture = nullptr;
  b2Body* staticBody = nullptr;     // its own static body when no body is above it
  int body = -1;                    // the body slot it belongs to, -1 when static
  FixtureShape shape;
  Pose staticPose;                  // where its static body was put
  int layer = 0;                    // the layer its fixture was filtered with
  const SceneObject* parent = nullptr;  // its object's parent when it chose its body
};

struct BodySlot {
  PhysicsBody* body = nullptr;  // nullptr while the slot is free
  uint32_t generation = 1;
  b2Body* b2 = nullptr;
  Pose written;                 // the pose last taken from or written to the transform
  bool kinematic = false;
  bool fixedRotation = false;
  float gravityScale = 1;
  float mass = 1;
  bool moving = false;          // a MovePosition waits for the next step
  Vec2 moveTarget{0, 0};
  b2Vec2 velocityBeforeMove{0, 0};
};

struct SlotTables {
  std::vector<ColliderSlot> colliders;
  std::vector<BodySlot> bodies;

  bool ColliderLive(uint32_t slot, uint32_t generation) const {
    return slot < colliders.size() && colliders[slot].collider && colliders[slot].generation == generation;
  }
  // The object of the body a collider belongs to, or nullptr when it is static.
  SceneObject* BodyObjectOf(const ColliderSlot& slot) const;
};

// A fixture's user data holds its collider slot.
inline uint32_t SlotOfFixture(const b2Fixture* fixture) {
  // Box2D 2.4 offers the user data only through a non-const fixture.
  return uint32_t(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Our contact filter keeps the layer index in the category bits.
inline int LayerOfFixture(const b2Fixture* fixture) { return fixture->GetFilterData().categoryBits; }

}  // namespace eng
