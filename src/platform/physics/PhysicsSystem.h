#pragma once
// The 2D physics of an engine: it owns the simulation, steps it at step 3 of
// the frame (after the components' physics-step hooks) and delivers the
// contacts. The app makes it after its engine and destroys it first:
//   eng::PhysicsSystem physics(engine);   // adds itself to the engine (its host)
//   physics.Configure(gravity, fixedStep, disabledLayerPairs);
// Components enabled before the system existed join it when it is made.
#include <memory>
#include <utility>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/base/Math.h"

namespace eng {

class PhysicsCore;

// Two layer indices (0..31) whose colliders do not meet.
using LayerPair = std::pair<int, int>;

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(SystemHost& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // Gravity in world units per second squared, the fixed step in seconds of
  // scaled time, and the layer pairs that start switched off (all others on).
  void Configure(const Vec2& gravity, float fixedStep, const std::vector<LayerPair>& disabledLayerPairs);

  void PhysicsStep(float step) override;

  static PhysicsSystem* Current();  // the running system, or nullptr
  PhysicsCore& Core() { return *core_; }

 private:
  SystemHost& engine_;
  std::unique_ptr<PhysicsCore> core_;
};

}  // namespace eng
