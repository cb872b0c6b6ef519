#pragma once
// An image that pulses between two opacities while the game is in one status
// and rests at full opacity otherwise.
#include "core/GameStatus.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class UiImage;
}

namespace game {

class ButtonAnimation : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<ButtonAnimation>& type);

  eng::Ref<eng::UiImage> image;  // when unset, the image on the same object
  GameStatus animationState = GameStatus::BeforeGameStart;
  float animationTime = 0.5f;    // seconds of each half of the pulse
  float animationMaxAlpha = 1;
  float animationMinAlpha = 0.1f;
  float currentTime = 0;
  bool increasing = false;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool StatusIsCurrent() const;
  float PulseAlpha();
};

}  // namespace game
