#pragma once
// A UI image: a sprite tinted by a colour, optionally filled partly.
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class UiImage : public Component {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1
};

}  // namespace eng
