/*
 * Turns anchors, pivot, size and position into a rect in screen pixels. FrameOf climbs from an
 * object to its outermost canvas, then Place applies each layout on the way back down. Nothing is
 * cached, so a result reflects the parents as they are at the call.
 */
#include "platform/ui/RectLayout.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace eng {

bool UiFrame::Contains(Vec2 p) const {
  return p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
}

UiFrame RectLayout::Place(const UiFrame& parent) const {
  Vec2 origin(parent.rect.x, parent.rect.y), span(parent.rect.z, parent.rect.w);
  // Parent 0, 0, 200, 100 at scale 2, centred anchors and pivot, size 50 by 20, position 10, 0:
  // low and high are 100, 50, the extent 100 by 40, the pivot point 120, 50 and the corner 70, 30.
  Vec2 low = origin + span * anchorMin, high = origin + span * anchorMax;
  Vec2 extent = (high - low) + size * parent.scale;
  Vec2 pivotPoint = low + (high - low) * pivot + position * parent.scale;
  Vec3 local = GetTransform().LocalScale();
  // A mirrored object has a negative scale; the absolute value keeps width and height positive,
  // which Contains relies on.
  Vec2 own(std::abs(local.x), std::abs(local.y));
  extent *= own;
  // Taken from the scaled extent, so the pivot point stays put whatever the local scale.
  Vec2 corner = pivotPoint - extent * pivot;
  return {{corner.x, corner.y, extent.x, extent.y}, parent.scale * own};
}

UiFrame RectLayout::FrameOf(const SceneObject& object) {
  Canvas* canvas = object.Get<Canvas>();
  SceneObject* parent = object.Parent();
  // Only a canvas with no other canvas above it ends the climb; an inner one is placed first and
  // then adjusted by Nested.
  if (canvas && (!parent || !parent->GetInParent<Canvas>())) return canvas->RootFrame();
  if (!parent) return Canvas::ScreenFrame(1);  // not under a canvas: the bare screen
  UiFrame outer = FrameOf(*parent);
  RectLayout* layout = object.Get<RectLayout>();
  UiFrame placed = layout ? layout->Place(outer) : outer;
  return canvas ? canvas->Nested(placed, outer) : placed;
}

glm::vec4 RectLayout::ScreenRect() const { return FrameOf(Object()).rect; }
float RectLayout::Width() const { return ScreenRect().z; }
float RectLayout::Height() const { return ScreenRect().w; }

void RectLayout::Bind(TypeBuilder<RectLayout>& type) {
  NL_FIELD(type, anchorMin);
  NL_FIELD(type, anchorMax);
  NL_FIELD(type, pivot);
  NL_FIELD(type, size);
  NL_FIELD(type, position);
}

}  // namespace eng
