/*
 * Draws every number from one 64-bit state held by the running engine, so each call advances the
 * same sequence and throws when no engine is installed.
 */
#include "platform/base/Random.h"

#include "platform/base/Service.h"

namespace eng {

namespace {
constexpr uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
uint64_t& State() { return ServiceSlot<RandomState>::Get("the random source").state; }
}  // namespace

void Random::Seed(uint64_t seed) {
  State() = 0;
  NextU32();
  State() += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t& state = State();
  uint64_t old = state;
  state = old * 6364136223846793005ULL + kIncrement;
  uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = uint32_t(old >> 59u);
  // Rotates right by the top five bits; the mask turns a left shift of 32, undefined when rot is
  // 0, into 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  // Lemire's multiply-shift with rejection keeps the draw unbiased.
  uint64_t m = uint64_t(NextU32()) * span;
  uint32_t low = uint32_t(m);
  if (low < span) {
    // This is 2^32 mod span: for a span of 6 it is 4, so low values 0 to 3 are drawn again and
    // each result keeps equally many draws.
    uint32_t threshold = uint32_t(-uint32_t(span)) % uint32_t(span);
    while (low < threshold) {
      m = uint64_t(NextU32()) * span;
      low = uint32_t(m);
    }
  }
  return int(int64_t(a) + int64_t(m >> 32));
}

// 24 bits fit a float exactly, and dividing by the largest gives exactly 1 at the top.
float Random::Value() { return float(NextU32() >> 8) / float((1u << 24) - 1); }

float Random::Range(float a, float b) {
  float t = Value();
  float v = a + (b - a) * t;
  // Rounding must not carry the draw outside the two ends.
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points in the cube's corners are redrawn, so the number of draws used varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace eng
