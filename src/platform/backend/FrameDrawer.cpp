/*
 * Fills one reused draw list, world first and UI after it, and tells a changed frame by the list's
 * signature.
 */
#include "platform/backend/FrameDrawer.h"

namespace eng {

void FrameDrawer::BuildList(RenderDevice& device) {
  list_.Clear();
  scene_.Build(list_);
  ui_.Build(list_, device);
}

bool FrameDrawer::Build(RenderDevice& device) {
  BuildList(device);
  uint64_t signature = list_.Signature();
  bool changed = signature != lastSignature_;
  lastSignature_ = signature;
  return changed;
}

}  // namespace eng
