#pragma once
// The engine: world, clock, scheduler, the main-thread mailbox, the ad
// network and the plugged-in systems, and the frame, always in this order:
//   1. input is polled (each named button: went down, went up, held), then
//      the calls posted to the mailbox from other threads run, in order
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
#include "platform/time/MainThreadMailbox.h"
#include "platform/time/Scheduler.h"

namespace eng {

class AdNetwork;
class JavaBridge;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  World& GetWorld() { return *world_; }
  Scheduler& GetScheduler() { return *scheduler_; }
  Clock& GetClock() { return clock_; }
  MainThreadMailbox& GetMailbox() { return mailbox_; }

  // The ad network the game talks to (the desktop's simulation, the phone's
  // SDK); none until the app installs one. The engine owns it and, as it is
  // also a system, calls it in the frame after the systems added before it.
  void SetAdNetwork(std::unique_ptr<AdNetwork> network);
  AdNetwork* GetAdNetwork() { return adNetwork_.get(); }
  // The host's Java, on a phone; none on the desktop. Goes after the network.
  void SetJavaBridge(std::unique_ptr<JavaBridge> bridge);
  JavaBridge* GetJavaBridge() { return javaBridge_.get(); }

  // Systems are called in the order they were added; the engine does not own them.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  void RunFrame(float unscaledDelta);
  void RunFrames(int count, float unscaledDelta);

 private:
  Clock clock_;
  MainThreadMailbox mailbox_;
  std::unique_ptr<JavaBridge> javaBridge_;
  std::unique_ptr<AdNetwork> adNetwork_;  // after the bridge: it may call Java as it goes
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::vector<EngineSystem*> systems_;
  double physicsAccumulator_ = 0;
};

}  // namespace eng
