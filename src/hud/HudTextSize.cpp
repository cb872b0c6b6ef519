/*
 * Records each label's size once at start and rewrites the sizes from that record when the
 * preference flips, so repeated switching never compounds the scale.
 */
#include "hud/HudTextSize.h"

#include <cmath>

#include "kit/PlayerPreferences.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void HudTextSize::OnStart() {
  _sceneSizes.clear();
  // An empty reference still stores a 0, which keeps the indices of _sceneSizes in step with
  // labels.
  for (const auto& label : labels) _sceneSizes.push_back(label ? label->fontSize : 0);
  _large = PlayerPreferences::LargeHudText();
  Apply();
}

void HudTextSize::OnUpdate() {
  const bool large = PlayerPreferences::LargeHudText();
  if (large == _large) return;
  _large = large;
  Apply();
}

void HudTextSize::Apply() {
  const float scale = _large ? PlayerPreferences::kLargeTextScale : 1.0f;
  for (size_t i = 0; i < labels.size() && i < _sceneSizes.size(); ++i)
    if (eng::TextLabel* label = labels[i].Get()) label->fontSize = int(std::lround(float(_sceneSizes[i]) * scale));
}

void HudTextSize::Bind(eng::TypeBuilder<HudTextSize>& type) { NL_FIELD(type, labels); }

}  // namespace game
