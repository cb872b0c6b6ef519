/*
 * Keeps keyframes sorted by time and interpolates between them. The constructor sorts and AddKey
 * inserts in place, because Evaluate finds its segment by binary search. MakeLinear and MakeSteps
 * change the keys present at the call, so a key added later keeps its own tangents. The codec
 * turns curves into JSON arrays and back.
 */
#include "platform/animation/Curve.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/JsonFile.h"

namespace eng {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Keys come nearly always in order: an insertion sort keeps equal times in
// their given order (a step is two keys at one time) and needs no buffer.
void SortByTime(std::vector<Keyframe>& keys) {
  for (size_t i = 1; i < keys.size(); ++i) {
    Keyframe key = keys[i];
    size_t j = i;
    for (; j > 0 && ByTime(key, keys[j - 1]); --j) keys[j] = keys[j - 1];
    keys[j] = key;
  }
}

// Needs k0.time < k1.time, since it divides by the span; s runs from 0 to 1 along the segment.
// Tangents are slopes per unit of time, so they are multiplied by the span. From value 0 to 10
// over 2 units with flat tangents, the middle has s = 0.5 and h01 = 0.5, which gives 5.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float span = k1.time - k0.time;
  const float s = (time - k0.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortByTime(keys_); }

Curve Curve::Constant(float value) { return Curve({{0, value, 0, 0}}); }

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
  Curve c({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
  c.MakeLinear();
  return c;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment whose start is the last key at or before the time: a key's own
  // time gives exactly its value.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // The last key was ruled out above, so next is a real key later than time. With two inner keys
  // at time 1, valued 5 and 9 in that order, time 1 starts from the second and gives 9.
  return Hermite(*(next - 1), *next, time);
}

void Curve::AddKey(const Keyframe& key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, ByTime);
  keys_.insert(at, key);
}

void Curve::MakeLinear() {
  for (size_t i = 0; i + 1 < keys_.size(); ++i) {
    const float span = keys_[i + 1].time - keys_[i].time;
    // Two keys at one time have no slope; 0 avoids dividing by zero. The first key's inTangent and
    // the last key's outTangent are not touched.
    const float slope = span > 0 ? (keys_[i + 1].value - keys_[i].value) / span : 0;
    keys_[i].outTangent = slope;
    keys_[i + 1].inTangent = slope;
  }
}

void Curve::MakeSteps() {
  for (auto& k : keys_) k.inTangent = k.outTangent = kStepTangent;
}

// ---- scene data ----

namespace {

bool ReadTangent(const nlohmann::json& j, float& out) {
  if (j.is_null()) { out = kStepTangent; return true; }
  return JsonFloat(j, out);
}

}  // namespace

bool FieldCodec<Curve>::Read(Curve& v, const nlohmann::json& j, FieldContext&, std::string& err) {
  if (!j.is_array()) { err = std::string("expected ") + TypeName(); return false; }
  std::vector<Keyframe> keys;
  keys.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& k = j[i];
    Keyframe key;
    bool ok = k.is_array() && (k.size() == 2 || k.size() == 4) && JsonFloat(k[0], key.time) &&
              JsonFloat(k[1], key.value);
    if (ok) {
      if (k.size() == 4) ok = ReadTangent(k[2], key.inTangent) && ReadTangent(k[3], key.outTangent);
    }
    if (!ok) {
      err = "key " + std::to_string(i) + ": expected [time, value] or [time, value, inTangent, outTangent]";
      return false;
    }
    keys.push_back(key);
  }
  // Assigned only after all keys have been read, so a bad entry leaves v as it was.
  v = Curve(std::move(keys));
  return true;
}

nlohmann::json FieldCodec<Curve>::Describe(const Curve& v) {
  // JSON has no infinity, so a step is written as null, which ReadTangent turns back into
  // kStepTangent.
  auto tangent = [](float t) { return std::isfinite(t) ? nlohmann::json(t) : nlohmann::json(nullptr); };
  nlohmann::json a = nlohmann::json::array();
  for (const auto& k : v.Keys()) a.push_back({k.time, k.value, tangent(k.inTangent), tangent(k.outTangent)});
  return a;
}

}  // namespace eng
