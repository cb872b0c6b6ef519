/*
 * Switches a RectLayout between the scene's values and the portrait ones held here, writing only
 * when the screen's shape flips.
 */
#include "platform/ui/PortraitLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace eng {

PortraitLayout::Values PortraitLayout::Read(const RectLayout& r) {
  return {r.anchorMin, r.anchorMax, r.pivot, r.size, r.position};
}

void PortraitLayout::Write(RectLayout& r, const Values& v) {
  r.anchorMin = v.anchorMin;
  r.anchorMax = v.anchorMax;
  r.pivot = v.pivot;
  r.size = v.size;
  r.position = v.position;
}

void PortraitLayout::Apply() {
  RectLayout* layout = Object().Get<RectLayout>();
  // Nothing is captured without a layout, so a RectLayout added later is still read before its
  // first switch.
  if (!layout) return;
  if (!captured_) {
    landscape_ = Read(*layout);  // the scene's arrangement, before any switch
    captured_ = true;
  }
  const bool portrait = Canvas::PortraitScreen();
  // portrait_ starts false, so a landscape start writes nothing. Between flips, changes made to
  // the RectLayout stay, but the next flip overwrites them.
  if (portrait == portrait_) return;
  Write(*layout, portrait ? Values{anchorMin, anchorMax, pivot, size, position} : landscape_);
  portrait_ = portrait;
}

void PortraitLayout::Bind(TypeBuilder<PortraitLayout>& type) {
  NL_FIELD(type, anchorMin);
  NL_FIELD(type, anchorMax);
  NL_FIELD(type, pivot);
  NL_FIELD(type, size);
  NL_FIELD(type, position);
}

}  // namespace eng
