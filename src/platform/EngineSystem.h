#pragma once
// A subsystem that takes part in the frame: input, physics, animation, drawing
// and scene loading plug in here, each at its step of the frame order.
namespace eng {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}                 // step 1
  virtual void PhysicsStep(float /*step*/) {} // step 3, after the physics-step hooks
  virtual void Animate(float /*delta*/) {}    // step 6
  virtual void Draw() {}                      // step 7
  virtual void EndFrame() {}                  // step 8, after destroyed objects went
};

}  // namespace eng
