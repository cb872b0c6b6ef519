#pragma once
// A curve of keyframes, evaluated between them by cubic Hermite interpolation
// with each key's in and out tangents. Before the first key it holds the first
// value, after the last key the last value. An infinite tangent on either side
// of a segment makes it a step: the earlier key's value holds until the next key.
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldCodec.h"

namespace eng {

struct Keyframe {
  float time = 0;        // seconds (or whatever unit the user evaluates in)
  float value = 0;
  float inTangent = 0;   // slope arriving at the key, value per unit of time
  float outTangent = 0;  // slope leaving the key
};

inline constexpr float kStepTangent = std::numeric_limits<float>::infinity();

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);
  static Curve Constant(float value);
  static Curve Linear(float time0, float value0, float time1, float value1);

  float Evaluate(float time) const;

  // Inserts a key after any keys at the same time.
  void AddKey(const Keyframe& key);
  // Tangents that make straight lines between keys, or steps.
  void MakeLinear();
  void MakeSteps();

  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

// Scene data: [[time, value], ...] with flat tangents, or [[time, value, inTangent,
// outTangent], ...]; a null tangent is a step.
template <> struct FieldCodec<Curve> {
  static const char* TypeName() { return "a curve [[time, value, inTangent, outTangent], ...]"; }
  static bool Read(Curve& v, const nlohmann::json& j, FieldContext&, std::string& err);
  static nlohmann::json Describe(const Curve& v);
  static void Copy(Curve& d, const Curve& s, const CloneMap&) { d = s; }
};

}  // namespace eng
