#pragma once
// Receives the trigger contacts of a collider that is not its own: a hazard
// whose trigger sits on a child object takes the child's contacts through a
// ColliderInterface as if they were its own.
namespace eng {
class Collider;
}

namespace game {

class ICollider2D {
 public:
  virtual ~ICollider2D() = default;
  virtual void OnRelayedTriggerBegin(eng::Collider& other) = 0;
  virtual void OnRelayedTriggerContinue(eng::Collider& other) = 0;
  virtual void OnRelayedTriggerEnd(eng::Collider& other) = 0;
};

}  // namespace game
