#pragma once
// The pictures a scene built in the background will show, each at the
// largest scale it is drawn, so that the drawing backend makes them all
// behind the loading screen and none on first show: the sprite renderers and
// UI images of the scene's objects (shown or not yet) and of the templates
// its build used (whose copies come later: a pool's dogs, a caught bird's
// flight), and the sprite frames of their animation clips at the scale of
// the renderer or image the frames replace. World pictures are scaled as the
// scene's main camera shows them on the screen now, UI images by their rect
// as laid out under their canvas.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/RasterScale.h"
#include "platform/scene/Ref.h"

namespace eng {

class Camera;
class RenderDevice;
class SceneObject;
class World;

class ScenePictures {
 public:
  static void Collect(const World& world, uint32_t sceneId, const std::vector<ObjectRef>& templates,
                      std::vector<PictureNeed>& out);
  // Collects them and has the device make them.
  static void Prepare(RenderDevice& device, const World& world, uint32_t sceneId,
                      const std::vector<ObjectRef>& templates);

 private:
  explicit ScenePictures(std::vector<PictureNeed>& out) : out_(out) {}
  void Visit(const SceneObject& o);
  void AddDrawnBy(const SceneObject& o, const Sprite& sprite);
  void AddClipFrames(const SceneObject& o);

  std::vector<PictureNeed>& out_;
  std::vector<std::pair<const SceneObject*, std::string>> shownByCode_;
  std::vector<SpriteRef> kept_;  // the pictures named by code, alive while collected
  float pixelsPerUnit_ = 0;  // the main camera's; 0 without one (no world is drawn)
};

}  // namespace eng
