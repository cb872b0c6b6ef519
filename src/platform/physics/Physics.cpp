/*
 * Forwards queries and layer switches to the running PhysicsCore and supplies the answers for when
 * there is none. Debug rays go through one shared line drawer, which stays empty until a backend
 * sets it.
 */
#include "platform/physics/Physics.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/physics/LayerContactFilter.h"
#include "platform/physics/PhysicsCore.h"
#include "platform/scene/Layers.h"

namespace eng {

namespace {

Physics::LineDrawer& Drawer() {
  static Physics::LineDrawer drawer;
  return drawer;
}

// Gives 3 ("Water") for a named layer and plain 3 for one without a name.
std::string LayerLabel(int layer) {
  const std::string& name = Layers::LayerToName(layer);
  return std::to_string(layer) + (name.empty() ? "" : " (\"" + name + "\")");
}

void DrawRay(const Vec2& origin, const Vec2& direction, float length, const RayHit& hit, const Color& color) {
  const float norm = glm::length(direction);
  // Written as a negation so that a NaN length is turned away along with zero, before the division
  // below.
  if (!(norm > 0)) return;
  // On a miss from (0, 0) along (3, 4) with length 10, norm is 5 and the line ends at (6, 8). A
  // negative length draws no further than the origin.
  const Vec2 end = hit ? hit.point : origin + direction / norm * (length > 0 ? length : 0.0f);
  Drawer()(origin, end, color);
}

}  // namespace

RayHit Physics::RayCast(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask) {
  return RayCast(origin, direction, length, layerMask, false);
}

RayHit Physics::RayCast(const Vec2& origin, const Vec2& direction, float length, uint32_t layerMask, bool debug,
                        const Color& color) {
  PhysicsCore* core = PhysicsCore::Current();
  const RayHit hit = core ? core->RayCast(origin, direction, length, layerMask) : RayHit{};
  // The drawer is tested first because calling an empty std::function throws.
  if (debug && Drawer()) DrawRay(origin, direction, length, hit, color);
  return hit;
}

void Physics::IgnoreLayerContacts(int layerA, int layerB, bool ignore) {
  // Layer numbers index rows and shift bits in the filter, so anything outside 0 to 31 is refused
  // before it gets there.
  if (!LayerContactFilter::ValidLayer(layerA) || !LayerContactFilter::ValidLayer(layerB)) {
    Log::Error("physics: cannot switch contacts between layers " + std::to_string(layerA) + " and " +
               std::to_string(layerB) + ": layers are numbered 0 to 31");
    return;
  }
  PhysicsCore* core = PhysicsCore::Current();
  if (!core) {
    Log::Warning("physics: contacts between layers " + LayerLabel(layerA) + " and " + LayerLabel(layerB) +
                 " were not switched " + (ignore ? "off" : "on") + ": no physics system is running");
    return;
  }
  // The sense flips here: callers say ignore, the core stores whether the layers meet.
  core->SetLayerContacts(layerA, layerB, !ignore);
}

bool Physics::LayerContactsIgnored(int layerA, int layerB) {
  if (!LayerContactFilter::ValidLayer(layerA) || !LayerContactFilter::ValidLayer(layerB)) return false;
  PhysicsCore* core = PhysicsCore::Current();
  return core && !core->LayerContactsMeet(layerA, layerB);
}

Vec2 Physics::Gravity() {
  PhysicsCore* core = PhysicsCore::Current();
  // The fallback lets PhysicsBody3D fall even when no 2D core is running.
  return core ? core->Gravity() : Vec2(0, -9.81f);
}

void Physics::SetDebugLineDrawer(LineDrawer drawer) { Drawer() = std::move(drawer); }

}  // namespace eng
