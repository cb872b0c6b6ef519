#pragma once
// Shared value types: vectors come from GLM; colours and axis-aligned boxes are ours.
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// Four floats in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  bool operator==(const Color&) const = default;
};

// An axis-aligned box given by its centre and its extents (half sizes).
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  void Expand(float amount) { extents += Vec3(amount, amount, amount); }
  // Inclusive on every axis: boxes that only touch overlap.
  bool Overlaps(const Bounds& o) const {
    Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
  }
  bool operator==(const Bounds&) const = default;
};

// A number rounded to the nearest integer of type I (halves to the even one),
// or nothing when it is not a number or beyond what I holds: converting those
// is undefined behaviour, not a large number.
template <class I>
std::optional<I> RoundedTo(double v) {
  static_assert(std::is_signed_v<I> && std::is_integral_v<I>);
  constexpr double kLowest = double(std::numeric_limits<I>::min());  // -2^(bits-1), exact
  const double r = std::nearbyint(v);
  if (!(r >= kLowest && r < -kLowest)) return std::nullopt;
  return I(r);
}

// The same for sizes and places computed on the way to the screen: a value
// beyond I is held at I's end, and one that is not a number is 0.
template <class I>
I ClampedTo(double v) {
  if (std::isnan(v)) return 0;
  if (std::optional<I> i = RoundedTo<I>(v)) return *i;
  return v < 0 ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
}

inline float Lerp(float a, float b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}

}  // namespace eng
