#pragma once
// A UI image: a sprite tinted by a colour, optionally filled partly. Without
// a sprite it is a plain rect of its colour (faders, bars).
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial };
template <> struct EnumNames<FillMethod> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"None", "Horizontal", "Vertical", "Radial"};
};

class UiImage : public Component {
 public:
  static void Bind(TypeBuilder<UiImage>& type);

  SpriteRef sprite;
  Color color = Color::White();
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1
  int fillOrigin = 0;    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;  // Radial only
  bool preserveAspect = false;  // fit the sprite inside the rect without stretching it
  bool coverAspect = false;     // fills the rect keeping the picture's shape, cutting what falls outside
  bool raycastTarget = true;    // takes pointer events (and hides what is below from them)
};

// The part of a unit square ([0,1]², y up) a fill leaves visible: a polygon,
// counter-clockwise, that a triangle fan from its first point covers; the
// points are also the texture coordinates (x from the left, y from the
// bottom). Empty when nothing shows.
void FillPolygon(FillMethod method, float amount, int origin, bool clockwise, std::vector<Vec2>& out);

}  // namespace eng
