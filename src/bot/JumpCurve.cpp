/*
 * Turns jump physics into press times. AboveWindow solves the flight parabola for when the feet
 * pass a height, TimeToClose gives when an obstacle arrives and parts, and the two window
 * functions subtract flight time and wind-up from those.
 */
#include "bot/JumpCurve.h"

#include <cmath>
#include <limits>

namespace bot {

float JumpCurve::HeightAt(float t) const {
  if (t <= 0 || t >= AirTime()) return 0;
  return speed * t - 0.5f * gravity * t * t;
}

float JumpCurve::AirTime() const { return gravity > 0 ? 2 * speed / gravity : 0; }

float JumpCurve::Peak() const { return gravity > 0 ? speed * speed / (2 * gravity) : 0; }

bool JumpCurve::AboveWindow(float height, float& rise, float& fall) const {
  if (gravity <= 0 || speed <= 0) return false;
  // speed t - g t^2 / 2 = height
  const float disc = speed * speed - 2 * gravity * height;
  // Merely touching the height at the peak counts as a miss. Speed 10, gravity 20, height 1.875:
  // disc 25, rise 0.25, fall 0.75.
  if (disc <= 0) return false;
  const float root = std::sqrt(disc);
  rise = (speed - root) / gravity;
  fall = (speed + root) / gravity;
  if (rise < 0) rise = 0;  // already above it on the ground
  return true;
}

float Approach::TimeToClose(float distance) const {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  // The first speed covers it all, or never changes. Otherwise distance 10 at 5, then 10 after 1
  // s, takes 1.5 s.
  if (changeIn < 0 || closing * changeIn >= distance) return closing > 0 ? distance / closing : kNever;
  if (closingAfter <= 0) return kNever;
  return changeIn + (distance - closing * changeIn) / closingAfter;
}

float Approach::Arrival() const { return TimeToClose(gap); }

float Approach::Departure() const { return TimeToClose(gap + length); }

// True means only that the height is reachable; earliest can still exceed latest.
bool JumpWindow(const Approach& a, float height, const JumpCurve& jump, float& earliest, float& latest) {
  float rise = 0, fall = 0;
  if (!jump.AboveWindow(height, rise, fall)) return false;
  latest = a.Arrival() - rise - jump.windUp;
  earliest = a.Departure() - fall - jump.windUp;
  return true;
}

bool ReachWindow(const Approach& a, float height, const JumpCurve& jump, float& earliest, float& latest) {
  float rise = 0, fall = 0;
  if (!jump.AboveWindow(height, rise, fall)) return false;
  earliest = a.Arrival() - fall - jump.windUp;
  latest = a.Departure() - rise - jump.windUp;
  return earliest <= latest;
}

}  // namespace bot
