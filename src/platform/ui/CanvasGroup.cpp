/*
 * Answers opacity and pointer questions for an object by walking from it up to the root and
 * combining the enabled groups on the way; nothing is cached, so changes show at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

namespace {
template <class F> void ForEachGroupAbove(const SceneObject& object, F&& visit) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (CanvasGroup* g = o->Get<CanvasGroup>(); g && g->Enabled()) visit(*g);
}
}  // namespace

float CanvasGroup::OpacityAt(const SceneObject& object) {
  float opacity = 1;
  // Two nested groups at 0.5 give 0.25.
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { opacity *= g.alpha; });
  return opacity;
}

bool CanvasGroup::AcceptsPointerAt(const SceneObject& object) {
  // One group that lets pointers pass is enough to turn this false, wherever it sits.
  bool blocks = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksPointer; });
  return blocks;
}

void CanvasGroup::Bind(TypeBuilder<CanvasGroup>& type) {
  NL_FIELD(type, alpha);
  NL_FIELD(type, blocksPointer);
  NL_ANIMATABLE(type, alpha);
}

}  // namespace eng
