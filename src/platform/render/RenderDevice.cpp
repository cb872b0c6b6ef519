#include "platform/render/RenderDevice.h"

namespace eng {

namespace {
RenderDevice* g_device = nullptr;
}

RenderDevice* RenderDevice::Current() { return g_device; }
void RenderDevice::SetCurrent(RenderDevice* device) { g_device = device; }

}  // namespace eng
