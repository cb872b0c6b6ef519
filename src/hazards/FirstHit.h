#pragma once
// A hint shown the first time, in each scene, that a hazard of a kind reaches
// the hint zone: its blinking image runs while the hint's trigger touches the
// "Ground"-tagged zone. The flags are shared and reset at every scene load.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class ButtonAnimation;

class FirstHit : public eng::Component {
 public:
  static inline bool rain = true;
  static inline bool ufo = true;
  static inline bool dog = true;

  bool isRain = false, isUfo = false, isDog = false;
  eng::Ref<ButtonAnimation> anim;  // may be none

  void OnEnable() override;
  void OnTriggerBegin(eng::Collider& other) override;
  void OnTriggerEnd(eng::Collider& other) override;

  static void ResetFlags();

  static void Bind(eng::TypeBuilder<FirstHit>& type);

 private:
  bool AnyKindShown() const;
  const char* KindName() const;
};

}  // namespace game
