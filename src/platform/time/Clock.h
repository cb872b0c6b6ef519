#pragma once
// Frame time, game time (scaled), unscaled time and the time scale. Game code
// reads them through Time; the engine advances the clock once per frame.
#include <cstdint>

namespace eng {

class Clock {
 public:
  void BeginFrame(float unscaledDelta);
  void EnterPhysicsStep(float fixedStep) { inPhysics_ = true; physicsDelta_ = fixedStep; }
  void LeavePhysicsStep() { inPhysics_ = false; }

  // Seconds of this frame, scaled (the fixed step inside a physics step).
  float Delta() const { return inPhysics_ ? physicsDelta_ : delta_; }
  float UnscaledDelta() const { return unscaledDelta_; }
  double Now() const { return now_; }
  double UnscaledNow() const { return unscaledNow_; }
  float Scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  uint64_t Frame() const { return frame_; }
  float FixedStep() const { return fixedStep_; }
  void SetFixedStep(float step) { fixedStep_ = step; }

 private:
  float delta_ = 0, unscaledDelta_ = 0, physicsDelta_ = 0;
  double now_ = 0, unscaledNow_ = 0;
  float scale_ = 1;
  float fixedStep_ = 0.02f;
  uint64_t frame_ = 0;
  bool inPhysics_ = false;
};

// Read access for game code, on the running engine's clock.
class Time {
 public:
  static float Delta();
  static float UnscaledDelta();
  static double Now();
  static double UnscaledNow();
  static float Scale();
  static void SetScale(float scale);
  static uint64_t Frame();
  static float FixedStep();
};

}  // namespace eng
