#pragma once
// The drawing side of a backend: renders texts to images and draws (or, in
// the headless backend, records) a frame's draw list. The SDL backend draws
// with SDL's renderer; the headless one draws nothing and counts every call.
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RasterScale.h"
#include "platform/render/TextRequest.h"

namespace eng {

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Shapes and rasterises a text once; the image stays until released.
  virtual TextImage RenderText(const TextRequest& request) = 0;
  virtual void ReleaseText(uint32_t handle) = 0;
  // The size RenderText would give, in screen pixels, keeping nothing.
  virtual TextImage MeasureText(const TextRequest& request) {
    TextImage image = RenderText(request);
    if (image.handle) ReleaseText(image.handle);
    image.handle = 0;
    return image;
  }
  // False once the image was lost (a device reset): the label renders it again.
  virtual bool HasText(uint32_t handle) const = 0;
  // Draws one frame's list.
  virtual void Render(const DrawList& list) = 0;
  // Makes the pictures a scene about to show will draw, at the scales they
  // are drawn (a background load does, behind its loading screen).
  virtual void PreparePictures(const std::vector<PictureNeed>& needs) { (void)needs; }
  // How many times pictures were turned into textures (first use, new size,
  // lost device, prepared), and how many of those were prepared.
  virtual int RasterCount() const { return 0; }
  virtual int PreparedCount() const { return 0; }
  // The largest side of a picture's texture now held, in pixels.
  virtual int LargestRaster() const { return 0; }

  // The device of the open backend, or nullptr without one.
  static RenderDevice* Current();
  static void SetCurrent(RenderDevice* device);
};

// One engine's drawing output (see base/Service.h): the open backend's device.
struct RenderOutput {
  RenderDevice* device = nullptr;
};

}  // namespace eng
