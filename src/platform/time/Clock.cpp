#include "platform/time/Clock.h"

#include "platform/Engine.h"

namespace eng {

void Clock::BeginFrame(float unscaledDelta) {
  ++frame_;
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * scale_;
  now_ += delta_;
  unscaledNow_ += unscaledDelta;
}

float Time::Delta() { return Engine::Current().GetClock().Delta(); }
float Time::UnscaledDelta() { return Engine::Current().GetClock().UnscaledDelta(); }
double Time::Now() { return Engine::Current().GetClock().Now(); }
double Time::UnscaledNow() { return Engine::Current().GetClock().UnscaledNow(); }
float Time::Scale() { return Engine::Current().GetClock().Scale(); }
void Time::SetScale(float scale) { Engine::Current().GetClock().SetScale(scale); }
uint64_t Time::Frame() { return Engine::Current().GetClock().Frame(); }
float Time::FixedStep() { return Engine::Current().GetClock().FixedStep(); }

}  // namespace eng
