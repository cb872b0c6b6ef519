#pragma once
// A sensing zone ahead of a hazard: Avoid tells whether something carrying
// one of up to three tags is inside. An unset tag matches nothing.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class AvoidCollider : public eng::Component {
 public:
  std::string tag1, tag2, tag3;
  bool active1 = false, active2 = false, active3 = false;
  bool Avoid = false;

  bool isForAvoiding(const eng::Collider& other) const;

  void OnTriggerBegin(eng::Collider& other) override { Enter(other); }
  void OnTriggerContinue(eng::Collider& other) override { Enter(other); }
  void OnTriggerEnd(eng::Collider& other) override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<AvoidCollider>& type);

 private:
  void Enter(const eng::Collider& other);
};

}  // namespace game
