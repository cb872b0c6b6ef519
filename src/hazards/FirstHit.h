#pragma once
// A hint shown the first time, in each scene, that a hazard of a kind reaches
// the hint zone: its blinking image runs while the hint's trigger touches the
// "Ground"-tagged zone. The flags are shared and reset at every scene load.
// A hint of none of the three kinds is for the kind of the hazard it sits on
// (named after the hazard's template), which it asks what answers it.
#include <string>
#include <vector>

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
  // The other hazard kinds whose hint has been shown since the last scene load.
  static inline std::vector<std::string> shownKinds;

  bool isRain = false, isUfo = false, isDog = false;
  eng::Ref<ButtonAnimation> anim;  // may be none

  void OnEnable() override;
  void OnTriggerBegin(eng::Collider& other) override;
  void OnTriggerEnd(eng::Collider& other) override;

  static void ResetFlags();

  static void Bind(eng::TypeBuilder<FirstHit>& type);

 private:
  bool AnyKindShown() const;
  void ShowForItsHazard();
  const char* KindName() const;
};

}  // namespace game
