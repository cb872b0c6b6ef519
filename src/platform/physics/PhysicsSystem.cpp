/*
 * Runs a PhysicsCore as a system of its host engine. Construction publishes the system, joins the
 * engine and hands the core the components already live; from then on PhysicsStep goes straight to
 * the core. Configure checks its settings one by one, so a bad value is logged and skipped while
 * the rest still take effect.
 */
#include "platform/physics/PhysicsSystem.h"

#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Service.h"
#include "platform/base/WorldLimits.h"
#include "platform/physics/PhysicsCore.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace eng {

namespace {

// A NaN fails both comparisons, so it is refused along with values out of range.
bool Takes(const Vec2& gravity) { return std::abs(gravity.x) <= kMaxGravity && std::abs(gravity.y) <= kMaxGravity; }

}  // namespace

PhysicsSystem::PhysicsSystem(SystemHost& engine) : engine_(engine), core_(std::make_unique<PhysicsCore>()) {
  ServiceSlot<PhysicsSystem>::Install(this);
  engine_.AddSystem(this);
  core_->AdoptLive(engine_.GetWorld());
}

// core_ is a member, so it outlives this body: the system has left the engine before the
// simulation is destroyed.
PhysicsSystem::~PhysicsSystem() {
  engine_.RemoveSystem(this);
  ServiceSlot<PhysicsSystem>::Uninstall(this);
}

PhysicsSystem* PhysicsSystem::Current() { return ServiceSlot<PhysicsSystem>::Find(); }

void PhysicsSystem::Configure(const Vec2& gravity, float fixedStep, const std::vector<LayerPair>& disabledLayerPairs) {
  if (Takes(gravity)) {
    core_->SetGravity(gravity);
  } else {
    Log::Error("physics settings: gravity must be two finite numbers within " + std::to_string(int(kMaxGravity)) +
               " either way; it stays as it was");
  }
  if (fixedStep > 0 && std::isfinite(fixedStep)) {
    engine_.GetClock().SetFixedStep(fixedStep);
  } else {
    Log::Error("physics settings: the fixed step must be a positive number of seconds, not " +
               std::to_string(fixedStep) + "; it stays " + std::to_string(engine_.GetClock().FixedStep()));
  }
  // Starting from all pairs on makes a second call replace the earlier switched-off pairs instead
  // of adding to them.
  core_->AllLayerContactsOn();
  for (const auto& [a, b] : disabledLayerPairs) {
    if (!LayerContactFilter::ValidLayer(a) || !LayerContactFilter::ValidLayer(b)) {
      Log::Error("physics settings: the switched-off layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                 ") names a layer outside 0 to 31; it is ignored");
      continue;
    }
    core_->SetLayerContacts(a, b, false);
  }
}

void PhysicsSystem::PhysicsStep(float step) { core_->Step(step); }

}  // namespace eng
