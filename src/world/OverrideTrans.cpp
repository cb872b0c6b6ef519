/*
 * Waits one frame after being enabled, then writes fixed position axes and perhaps a scale over
 * the current transform. The wait lets the spawner finish its own placement first.
 */
#include "world/OverrideTrans.h"

#include "platform/scene/SceneObject.h"

namespace game {

void OverrideTrans::OnEnable() { StartSequence(OverrideNextFrame()); }

// Cancels a correction still waiting, so it cannot reach a copy that was switched off within that
// frame.
void OverrideTrans::OnDisable() { StopAllSequences(); }

eng::Sequence OverrideTrans::OverrideNextFrame() {
  co_await eng::NextFrame();
  Apply();
}

void OverrideTrans::Apply() {
  eng::Transform& transform = GetTransform();
  eng::Vec3 position = transform.Position();
  // Axes that are not chosen keep the value the object has at this moment.
  if (posOverrideX) position.x = posOverride.x;
  if (posOverrideY) position.y = posOverride.y;
  if (posOverrideZ) position.z = posOverride.z;
  transform.SetPosition(position);
  if (doScaleOverride) transform.SetLocalScale(scaleOverride);
}

void OverrideTrans::Bind(eng::TypeBuilder<OverrideTrans>& type) {
  NL_FIELD(type, posOverrideX);
  NL_FIELD(type, posOverrideY);
  NL_FIELD(type, posOverrideZ);
  NL_FIELD(type, doScaleOverride);
  NL_FIELD(type, posOverride);
  NL_FIELD(type, scaleOverride);
}

}  // namespace game
