#pragma once
// A lit pane on a house front: dark at first, it tries its luck once per
// activation as it comes on screen; one window in four lights up, somewhere
// between MinScreenX and MaxScreenX of the screen's width, flickering in along
// its curve.
#include "platform/animation/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Sequence.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class WindowLight : public eng::Component {
 public:
  eng::Curve lightFlicker;   // the pane's alpha over normalised time
  float lightTime = 1;       // seconds the flicker takes
  bool lightsOn = false;
  bool RandomTry = false;    // the try of this activation has begun
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  // The screen band, in viewport x, where windows light up.
  static inline float MinScreenX = 0.4f;
  static inline float MaxScreenX = 1;

  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<WindowLight>& type);

 private:
  bool OnScreen() const;
  float ViewportX() const;
  eng::Sequence TryRandomly();
  eng::Sequence LightUp();
  void SetAlpha(float alpha);
};

}  // namespace game
