#pragma once
// Blinking: the renderer's material colour alternates between its colour at
// the start and a flicker colour, one blink being two half periods, until the
// duration has passed; it always ends with the starting colour restored.
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class KitImage {
 public:
  // The caller starts the returned sequence; times are in scaled seconds.
  static eng::Sequence Flicker(eng::Ref<eng::SpriteRenderer> renderer, eng::Color flickerColor, float flickerSpeed,
                               float flickerDuration);
};

}  // namespace game
