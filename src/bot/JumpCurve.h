#pragma once
// The cat's jump as the bot plans it: a wind-up on the ground after the press
// (the jump clip's take-off point plus the frame the press waits for the cat's
// step), then a throw straight up at the take-off speed under gravity.
// Heights are of the cat's feet above where it stood, in world units; times
// in seconds.
namespace bot {

struct JumpCurve {
  float windUp = 0;   // press to take-off
  float speed = 0;    // upward speed at take-off
  float gravity = 0;  // downward acceleration in flight (positive)

  // Height after t seconds of flight; 0 before take-off and after landing.
  float HeightAt(float t) const;
  float AirTime() const;
  float Peak() const;
  // The span of the flight spent above `height` (rise .. fall, seconds after
  // take-off); false when the jump never gets that high.
  bool AboveWindow(float height, float& rise, float& fall) const;
};

// An obstacle closing on the cat along x: `gap` until their boxes first touch,
// `length` more until they part (the two widths), at `closing` units a second,
// and at `closingAfter` from `changeIn` seconds on (a speed bonus running out).
struct Approach {
  float gap = 0;
  float length = 0;
  float closing = 0;
  float changeIn = -1;  // negative: no change
  float closingAfter = 0;

  // Seconds until it has come `distance` closer.
  float TimeToClose(float distance) const;
  float Arrival() const;    // seconds until the boxes touch
  float Departure() const;  // seconds until they part
};

// Seconds from now to the last press that still clears an obstacle `height`
// high (the feet above it when the boxes touch), and to the first press that
// does not come down on it before they part. The press clears it when
// earliest <= offset <= latest; false when no press can (too high).
bool JumpWindow(const Approach& a, float height, const JumpCurve& jump, float& earliest, float& latest);

// Seconds from now to the first and the last press whose flight meets
// something `height` above the standing cat's top while the boxes overlap
// (a bird to catch); false when the jump never gets that high.
bool ReachWindow(const Approach& a, float height, const JumpCurve& jump, float& earliest, float& latest);

}  // namespace bot
