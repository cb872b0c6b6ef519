/*
 * Turns the screen size and a canvas's settings into a scale and frames for layout, and keeps the
 * list of enabled canvases. Reference picks the resolution, ScaleFactor turns it into a scale, and
 * RootFrame and Nested build frames from that. OnEnable and OnDisable edit the shared list, which
 * Roots filters and sorts when asked.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Service.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

namespace {
LiveCanvases& Live() { return ServiceSlot<LiveCanvases>::Get("the canvases"); }
std::vector<Canvas*>& LiveList() { return Live().live; }
std::vector<Canvas*>& RootList() { return Live().roots; }
}  // namespace

// The type registry makes one outside any engine, for the defaults: it draws never.
Canvas::Canvas() {
  if (auto* canvases = ServiceSlot<LiveCanvases>::Find()) sequence_ = canvases->nextSequence++;
}

bool Canvas::PortraitScreen() { return Screen::Height() > Screen::Width(); }

Vec2 Canvas::Reference() const {
  const bool portraitSet = portraitReferenceResolution.x > 0 && portraitReferenceResolution.y > 0;
  return portraitSet && PortraitScreen() ? portraitReferenceResolution : referenceResolution;
}

float Canvas::ScaleFactor() const {
  const Vec2 reference = Reference();
  // The sides are divisors below, so a reference without a positive size means unscaled.
  if (reference.x <= 0 || reference.y <= 0) return 1;
  if (expand) return std::min(float(Screen::Width()) / reference.x, float(Screen::Height()) / reference.y);
  // Blending logarithms lets a doubling and a halving cancel: width ratio 2 and height ratio 0.5
  // give 1 and -1, so match 0.5 yields a scale of 1, where a plain average would give 1.25.
  float byWidth = std::log2(float(Screen::Width()) / reference.x);
  float byHeight = std::log2(float(Screen::Height()) / reference.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

UiFrame Canvas::Nested(const UiFrame& placed, const UiFrame& outer) const {
  if (!ownScale) return placed;
  // The object's own scale (placed over outer) still applies on top.
  Vec2 own{outer.scale.x != 0 ? placed.scale.x / outer.scale.x : 1, outer.scale.y != 0 ? placed.scale.y / outer.scale.y : 1};
  // Dividing by the outer scale above removes it: placed 3 over outer 2 leaves 1.5, which then
  // multiplies this canvas's own factor.
  return {placed.rect, own * ScaleFactor()};
}

UiFrame Canvas::ScreenFrame(float scale) {
  return {{0, 0, float(Screen::Width()), float(Screen::Height())}, {scale, scale}};
}

void Canvas::OnEnable() {
  if (listed_) return;
  LiveList().push_back(this);
  listed_ = true;
}

void Canvas::OnDisable() {
  if (!listed_) return;
  auto& list = LiveList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  listed_ = false;
}

const std::vector<Canvas*>& Canvas::Roots() {
  // Rebuilt on every call: a handful of canvases, and parents may change.
  auto& roots = RootList();
  // The vector is shared, so the next call overwrites the list an earlier caller still refers to.
  roots.clear();
  for (Canvas* c : LiveList()) {
    // The search starts at the parent so that a canvas can't find itself.
    SceneObject* parent = c->Object().Parent();
    if (!parent || !parent->GetInParent<Canvas>()) roots.push_back(c);
  }
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    // Creation order breaks ties, because std::sort isn't stable and enabling again moves a canvas
    // to the end of the live list.
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->Sequence() < b->Sequence();
  });
  return roots;
}

void Canvas::Bind(TypeBuilder<Canvas>& type) {
  NL_FIELD(type, referenceResolution);
  NL_FIELD(type, matchWidthOrHeight);
  NL_FIELD(type, expand);
  NL_FIELD(type, portraitReferenceResolution);
  NL_FIELD(type, ownScale);
  NL_FIELD(type, sortOrder);
}

}  // namespace eng
