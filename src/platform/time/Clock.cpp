/*
 * Advances scaled and unscaled time together once per frame, and forwards the static Time calls to
 * the engine's one clock.
 */
#include "platform/time/Clock.h"

#include "platform/base/Service.h"

namespace eng {

namespace {
// The clock of the running engine (see base/Service.h).
Clock& C() { return ServiceSlot<Clock>::Get("the clock"); }
}  // namespace

void Clock::BeginFrame(float unscaledDelta) {
  ++frame_;
  unscaledDelta_ = unscaledDelta;
  // At scale 0.5 a frame of 0.02 s adds 0.01 s to game time; at scale 0 game time stands still
  // while unscaled time goes on.
  delta_ = unscaledDelta * scale_;
  now_ += delta_;
  unscaledNow_ += unscaledDelta;
}

float Time::Delta() { return C().Delta(); }
float Time::UnscaledDelta() { return C().UnscaledDelta(); }
double Time::Now() { return C().Now(); }
double Time::UnscaledNow() { return C().UnscaledNow(); }
float Time::Scale() { return C().Scale(); }
void Time::SetScale(float scale) { C().SetScale(scale); }
uint64_t Time::Frame() { return C().Frame(); }
float Time::FixedStep() { return C().FixedStep(); }

}  // namespace eng
