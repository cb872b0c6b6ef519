#pragma once
// The engine: world, clock, scheduler and the plugged-in systems, and the
// frame, always in this order:
//   1. input is polled (each named button: went down, went up, held)
//   2. first-frame hooks of components enabled since the last frame
//   3. physics: while the accumulated scaled time holds a fixed step, the
//      physics-step hooks run, then the physics system steps and delivers contacts
//   4. each-frame hooks
//   5. due delayed calls, then timed sequences whose waits have elapsed
//   6. animation
//   7. drawing
//   8. end-of-frame waits resume; destroyed objects go; systems finish the
//      frame (a requested scene load takes effect)
// A time scale of 0 holds physics, scaled waits, delayed calls and movement;
// unscaled time still runs.
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

namespace eng {

class Engine {
 public:
  // Fixed physics steps a frame runs at most, whatever its length.
  static constexpr int kMaxPhysicsStepsPerFrame = 16;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  World& GetWorld() { return *world_; }
  Scheduler& GetScheduler() { return *scheduler_; }
  Clock& GetClock() { return clock_; }

  // Systems are called in the order they were added; the engine does not own them.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  void RunFrame(float unscaledDelta);
  void RunFrames(int count, float unscaledDelta);

 private:
  Clock clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::vector<EngineSystem*> systems_;
  double physicsAccumulator_ = 0;
};

}  // namespace eng
