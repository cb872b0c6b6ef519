/*
 * Keeps the current drawing device in a service slot, without owning it; reading gives nullptr
 * when no slot is found.
 */
#include "platform/render/RenderDevice.h"

#include "platform/base/Service.h"

namespace eng {

namespace {
RenderOutput& Output() { return ServiceSlot<RenderOutput>::Get("the render output"); }
}  // namespace

RenderDevice* RenderDevice::Current() {
  RenderOutput* out = ServiceSlot<RenderOutput>::Find();
  return out ? out->device : nullptr;
}
void RenderDevice::SetCurrent(RenderDevice* device) { Output().device = device; }

}  // namespace eng
