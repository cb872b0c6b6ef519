#pragma once
// The one walk over the screen-space UI that drawing and pointer hit-testing
// share: root canvases in sortOrder, then each canvas's active objects depth
// first (the hierarchy's drawing order), each with its laid-out frame, the
// opacity of the canvas groups above it and whether pointers may reach it.
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectLayout.h"

namespace eng {

struct UiVisit {
  SceneObject& object;
  const UiFrame& frame;
  float opacity;
  bool acceptsPointer;
};

namespace detail {
template <class F>
void VisitUiTree(SceneObject& o, const UiFrame& outer, float opacity, bool accepts, bool isRoot, F& visit) {
  if (!o.ActiveInScene()) return;
  UiFrame frame = outer;
  if (!isRoot) {
    if (RectLayout* layout = o.Get<RectLayout>()) frame = layout->Place(outer);
    if (Canvas* nested = o.Get<Canvas>()) frame = nested->Nested(frame, outer);
  }
  if (CanvasGroup* group = o.Get<CanvasGroup>(); group && group->Enabled()) {
    opacity *= group->alpha;
    accepts = accepts && group->blocksPointer;
  }
  visit(UiVisit{o, frame, opacity, accepts});
  for (size_t i = 0; i < o.ChildCount(); ++i) VisitUiTree(*o.Child(i), frame, opacity, accepts, false, visit);
}
}  // namespace detail

template <class F> void VisitUi(F&& visit) {
  for (Canvas* canvas : Canvas::Roots())
    detail::VisitUiTree(canvas->Object(), canvas->RootFrame(), 1.0f, true, true, visit);
}

}  // namespace eng
