#pragma once
// A subsystem that takes part in the frame: input, physics, animation, drawing
// and scene loading plug in here, each at its step of the frame order.
namespace eng {

class Clock;
class World;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}                 // step 1
  virtual void PhysicsStep(float /*step*/) {} // step 3, after the physics-step hooks
  virtual void Animate(float /*delta*/) {}    // step 6
  virtual void Draw() {}                      // step 7
  virtual void EndFrame() {}                  // step 8, after destroyed objects went
};

// What a system is given by the engine it joins: its world and clock, and a
// place in the frame. The engine implements it; a system never reaches up to it.
class SystemHost {
 public:
  virtual World& GetWorld() = 0;
  virtual Clock& GetClock() = 0;
  virtual void AddSystem(EngineSystem* system) = 0;
  virtual void RemoveSystem(EngineSystem* system) = 0;

 protected:
  ~SystemHost() = default;
};

}  // namespace eng
