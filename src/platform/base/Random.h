#pragma once
// The engine's one random source. A small PCG generator of our own, so that a
// seed gives the same draws on every platform and standard library.
#include <cstdint>

#include "platform/base/Math.h"

namespace eng {

// One engine's random source (see base/Service.h).
struct RandomState {
  uint64_t state = 0x853c49e6748fea9bULL;
};

class Random {
 public:
  static void Seed(uint64_t seed);
  // An integer in [a, b); an empty range gives a.
  static int Range(int a, int b);
  // A float in [a, b], both ends included; with a > b the draw still lies between the two.
  static float Range(float a, float b);
  // A float in [0, 1].
  static float Value();
  // A point inside the unit sphere.
  static Vec3 InsideUnitSphere();
  static uint32_t NextU32();
};

}  // namespace eng
