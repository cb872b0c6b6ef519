#pragma once
// Shared value types: vectors come from GLM; colours and axis-aligned boxes are ours.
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

inline float Lerp(float a, float b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}

}  // namespace eng
