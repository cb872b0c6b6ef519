/*
 * Records the offset to the followed object on the first frame, then each frame writes that
 * object's position plus the offset to the enabled axes. Both steps fetch the object through one
 * lookup, which warns a single time when there is none.
 */
#include "world/SemiChild.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace game {

eng::SceneObject* SemiChild::Followed() {
  eng::SceneObject* parent = Parent.Get();
  if (!parent && !_warned) {
    _warned = true;
    eng::Log::Warning("The object " + Name() + " follows no Parent: it stays where it is", &Object());
  }
  return parent;
}

void SemiChild::OnStart() {
  eng::SceneObject* parent = Followed();
  // Returning here leaves startDif as it was, so a Parent assigned later is followed with that
  // value.
  if (!parent) return;
  startDif = absolute ? eng::Vec3(0, 0, 0) : GetTransform().Position() - parent->GetTransform().Position();
}

void SemiChild::OnUpdate() {
  eng::SceneObject* parent = Followed();
  if (!parent) return;
  // A parent at x 5 with a startDif x of -2 gives a target x of 3.
  const eng::Vec3 target = parent->GetTransform().Position() + startDif;
  eng::Vec3 position = GetTransform().Position();
  if (xAxis) position.x = target.x;
  if (yAxis) position.y = target.y;
  if (zAxis) position.z = target.z;
  GetTransform().SetPosition(position);
}

void SemiChild::Bind(eng::TypeBuilder<SemiChild>& type) {
  NL_FIELD(type, Parent);
  NL_FIELD(type, xAxis);
  NL_FIELD(type, yAxis);
  NL_FIELD(type, zAxis);
  NL_FIELD(type, absolute);
  NL_FIELD(type, startDif);
}

}  // namespace game
