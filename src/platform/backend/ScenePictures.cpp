/*
 * Turns one scene and a list of templates into pairs of sprite and raster scale, appended to the
 * caller's list. Collect reads the main camera's scale first, because world sprites are passed
 * over while it is 0, then walks the scene's roots and the templates with the same visitor.
 * Sprites an object holds, those its components name and those in its clips all end in AddDrawnBy,
 * which works out the scale. One sprite may be listed several times at different scales; nothing
 * here merges them.
 */
#include "platform/backend/ScenePictures.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/ControllerAsset.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiImage.h"

namespace eng {

namespace {

template <class F> void VisitTree(const SceneObject& o, F& visit) {
  // A destroyed object hides its whole subtree: its children are not visited either.
  if (o.Destroyed()) return;
  visit(o);
  for (size_t i = 0; i < o.ChildCount(); ++i) VisitTree(*o.Child(i), visit);
}

// The scene's main camera, shown or not yet.
const Camera* MainCameraOf(const World& world, uint32_t sceneId) {
  const Camera* found = nullptr;
  auto look = [&](const SceneObject& o) {
    // The first tagged object that has a Camera wins. A tagged one without it leaves found null,
    // so the search goes on.
    if (!found && o.CompareTag("MainCamera")) found = o.Get<Camera>();
  };
  for (size_t i = 0; i < world.RootCount() && !found; ++i)
    if (world.RootAt(i)->SceneId() == sceneId) VisitTree(*world.RootAt(i), look);
  return found;
}

}  // namespace

void ScenePictures::Collect(const World& world, uint32_t sceneId, const std::vector<ObjectRef>& templates,
                            std::vector<PictureNeed>& out) {
  ScenePictures pictures(out);
  if (const Camera* camera = MainCameraOf(world, sceneId)) pictures.pixelsPerUnit_ = camera->PixelsPerUnit();
  auto visit = [&](const SceneObject& o) { pictures.Visit(o); };
  for (size_t i = 0; i < world.RootCount(); ++i)
    if (world.RootAt(i)->SceneId() == sceneId) VisitTree(*world.RootAt(i), visit);
  for (const ObjectRef& t : templates)
    if (const SceneObject* root = t.Get()) VisitTree(*root, visit);
}

void ScenePictures::Prepare(RenderDevice& device, const World& world, uint32_t sceneId,
                            const std::vector<ObjectRef>& templates) {
  std::vector<PictureNeed> needs;
  Collect(world, sceneId, templates, needs);
  device.PreparePictures(needs);
}

void ScenePictures::Visit(const SceneObject& o) {
  if (const SpriteRenderer* r = o.Get<SpriteRenderer>(); r && r->sprite) AddDrawnBy(o, *r->sprite);
  if (const UiImage* image = o.Get<UiImage>(); image && image->sprite) AddDrawnBy(o, *image->sprite);
  AddClipFrames(o);
  // One list is reused from object to object, so it is emptied before this object's components
  // fill it.
  shownByCode_.clear();
  for (size_t i = 0; i < o.ComponentCount(); ++i) o.ComponentAt(i)->PicturesItShows(shownByCode_);
  for (const auto& [object, path] : shownByCode_) {
    std::string error;
    // A path that does not load adds nothing, and the walk goes on.
    if (SpriteRef sprite = Sprite::TryLoad(path, error)) {
      AddDrawnBy(*object, *sprite);
      kept_.push_back(std::move(sprite));
    }
  }
}

// A picture drawn by the object's sprite renderer or UI image, at the scale
// that one draws its own picture (frames of a clip are drawn in its place).
void ScenePictures::AddDrawnBy(const SceneObject& o, const Sprite& sprite) {
  if (const SpriteRenderer* r = o.Get<SpriteRenderer>()) {
    if (pixelsPerUnit_ <= 0) return;
    const Vec3 scale = o.GetTransform().LossyScale();
    // The longer axis decides, so a stretched sprite has enough pixels, and abs keeps mirrored
    // objects positive. With 100 pixels per unit on the camera, 50 on the sprite and a scale of
    // (-2, 1), s is 100 / 50 * 2 = 4.
    float s = pixelsPerUnit_ / sprite.PixelsPerUnit() * std::max(std::abs(scale.x), std::abs(scale.y));
    // A repeated texture is drawn smaller per tile. The less repeated axis has the larger tiles,
    // so it sets the scale: s = 4 with a textureScale of (4, 2) gives 2. The floor of 0.001
    // prevents division by zero.
    if (r->Repeats()) s /= std::max(1e-3f, std::min(std::abs(r->textureScale.x), std::abs(r->textureScale.y)));
    out_.push_back({&sprite, s});
    return;
  }
  const UiImage* image = o.Get<UiImage>();
  if (!image || !o.GetInParent<Canvas>()) return;  // laid out only under a canvas
  const glm::vec4 rect = RectLayout::FrameOf(o).rect;
  out_.push_back({&sprite, UiDrawer::ImageRasterScale(*image, sprite, rect.z, rect.w)});
}

void ScenePictures::AddClipFrames(const SceneObject& o) {
  const AnimationController* animation = o.Get<AnimationController>();
  if (!animation) return;
  // A dormant scene's controllers have not loaded theirs yet: it is loaded once, and kept.
  std::shared_ptr<const ControllerAsset> loaded;
  const ControllerAsset* asset = animation->Asset();
  // asset only points into loaded, which therefore has to live until the loops below are done.
  if (!asset && !animation->controller.str().empty()) asset = (loaded = AnimationLibrary::Controller(animation->controller.str())).get();
  if (!asset) return;
  for (const LayerDef& layer : asset->layers)
    for (const StateDef& state : layer.states) {
      if (!state.clip || state.clip->frames.empty()) continue;
      // An empty framesPath means the clip animates this object itself; otherwise the frames
      // belong to the object found by that path, and its scale counts.
      const SceneObject* shown = state.clip->framesPath.empty() ? &o : o.Find(state.clip->framesPath);
      if (!shown) continue;
      for (const FrameValue& frame : state.clip->frames)
        if (std::shared_ptr<Sprite> sprite = frame.As<Sprite>()) AddDrawnBy(*shown, *sprite);
    }
}

}  // namespace eng
