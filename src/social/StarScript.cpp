/*
 * Both pointer handlers go through Paint, which overwrites the whole colour of each star, alpha
 * included, and skips empty references, so gaps in the list do no harm.
 */
#include "social/StarScript.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiImage.h"

namespace Orvane_Rate {

void StarScript::OnMouseOverStart() { Paint(pressedColor); }
void StarScript::OnMouseOverEnd() { Paint(normalColor); }

void StarScript::Paint(const eng::Color& color) {
  for (const auto& star : stars)
    if (star) star->color = color;
}

void StarScript::Bind(eng::TypeBuilder<StarScript>& type) {
  NL_FIELD(type, stars);
  NL_FIELD(type, pressedColor);
  NL_FIELD(type, normalColor);
  NL_OP(type, OnMouseOverStart);
  NL_OP(type, OnMouseOverEnd);
}

}  // namespace Orvane_Rate
