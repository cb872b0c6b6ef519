/*
 * Maps between world units and screen pixels for an orthographic view, and finds the camera the
 * world is drawn through. The conversions share one model: the view is 2 * orthographicSize units
 * high, its width follows from the screen's aspect, and the camera sits in the middle. They read
 * the screen size at each call, so a result goes stale once the window is resized.
 */
#include "platform/render/Camera.h"

#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace eng {

namespace {
constexpr const char* kMainCameraTag = "MainCamera";

bool IsUsableMain(const Camera* c) {
  return c && c->ActiveAndEnabled() && c->Object().CompareTag(kMainCameraTag);
}
}  // namespace

float Camera::Aspect() const { return float(Screen::Width()) / float(Screen::Height()); }

float Camera::PixelsPerUnit() const {
  // A zero or negative size is raised to 1e-6 so that the division holds. Size 5 on a 720 pixel
  // high screen gives 720 / 10 = 72.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return float(Screen::Height()) / (2.0f * size);
}

Vec3 Camera::WorldToViewport(const Vec3& world) const {
  Vec3 eye = GetTransform().Position();
  float height = 2.0f * orthographicSize;
  float width = height * Aspect();
  return {(world.x - eye.x) / width + 0.5f, (world.y - eye.y) / height + 0.5f, world.z - eye.z};
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
  Vec3 v = WorldToViewport(world);
  return {v.x * float(Screen::Width()), (1.0f - v.y) * float(Screen::Height()), v.z};
}

// Undoes WorldToScreen, including its y flip. On a 1280x720 screen with size 5 and the camera at
// the origin, pixel (1280, 0) has viewport (1, 1) and lands at about (8.89, 5).
Vec3 Camera::ScreenToWorld(const Vec3& screenPixels) const {
  Vec3 eye = GetTransform().Position();
  float height = 2.0f * orthographicSize;
  float width = height * Aspect();
  float vx = screenPixels.x / float(Screen::Width());
  float vy = 1.0f - screenPixels.y / float(Screen::Height());
  return {eye.x + (vx - 0.5f) * width, eye.y + (vy - 0.5f) * height, eye.z + screenPixels.z};
}

Bounds Camera::ViewBounds() const {
  Vec3 eye = GetTransform().Position();
  return {{eye.x, eye.y, eye.z}, {orthographicSize * Aspect(), orthographicSize, 0}};
}

Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  // The main camera rarely changes: the last answer is checked before searching again.
  static Ref<Camera> last;
  // IsUsableMain accepts null, so an empty reference falls through to the search, as does a camera
  // since disabled or retagged.
  if (Camera* c = last.Get(); IsUsableMain(c)) return c;
  static std::vector<SceneObject*> tagged;
  tagged.clear();
  World::Current().FindAllByTag(kMainCameraTag, tagged);
  for (SceneObject* o : tagged) {
    Camera* c = o->Get<Camera>();
    if (IsUsableMain(c)) {
      last = c;
      return c;
    }
  }
  last = nullptr;
  return nullptr;
}

void Camera::Bind(TypeBuilder<Camera>& type) {
  NL_FIELD(type, orthographicSize);
  NL_FIELD(type, background);
}

}  // namespace eng
