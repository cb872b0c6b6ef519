#include "platform/animation/Clip.h"

#include <cmath>

#include "platform/scene/TypeRegistry.h"

namespace eng {

namespace {

// The names clip files used before properties were bound through the type
// registry, and what each drives.
struct Alias {
  const char* name;
  ObjectProperty onObject;
  std::vector<std::string> types;
  const char* field;
  const char* what;
  int channels;
};

const std::vector<Alias>& Aliases() {
  static const std::vector<Alias> kAliases = {
      {"localPosition", ObjectProperty::LocalPosition, {}, "", "", 3},
      {"localScale", ObjectProperty::LocalScale, {}, "", "", 3},
      {"active", ObjectProperty::Active, {}, "", "", 1},
      {"renderer.color", ObjectProperty::None, {"SpriteRenderer"}, "color", "sprite renderer", 4},
      {"renderer.alpha", ObjectProperty::None, {"SpriteRenderer"}, "alpha", "sprite renderer", 1},
      {"image.color", ObjectProperty::None, {"UiImage"}, "color", "image", 4},
      {"image.alpha", ObjectProperty::None, {"UiImage"}, "alpha", "image", 1},
      {"image.fill", ObjectProperty::None, {"UiImage"}, "fillAmount", "image", 1},
      {"text.color", ObjectProperty::None, {"TextLabel"}, "color", "text label", 4},
      {"text.alpha", ObjectProperty::None, {"TextLabel"}, "alpha", "text label", 1},
      {"group.alpha", ObjectProperty::None, {"CanvasGroup"}, "alpha", "canvas group", 1},
  };
  return kAliases;
}

PropertyRef FromAlias(const Alias& a) {
  return {a.name, a.onObject, a.types, a.field, a.what, a.channels};
}

}  // namespace

bool PropertyFromName(std::string_view name, PropertyRef& out) {
  for (const Alias& a : Aliases()) {
    if (name != a.name) continue;
    out = FromAlias(a);
    return true;
  }
  // "Type.field": an animatable run of floats of a registered component type.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const TypeInfo* type = TypeRegistry::Get().FindByName(name.substr(0, dot));
  const AnimatableInfo* field = type ? type->FindAnimatable(name.substr(dot + 1)) : nullptr;
  if (!field || field->kind != AnimatableKind::Floats) return false;
  out = {std::string(name), ObjectProperty::None, {type->Name()}, field->name, type->Name(), field->channels};
  return true;
}

const PropertyRef& FramesProperty() {
  static const PropertyRef kFrames{"frames", ObjectProperty::None, {"SpriteRenderer", "UiImage"}, "sprite",
                                   "sprite renderer or image", 0};
  return kFrames;
}

namespace {

// fmod(time, length) for a time of at least 0, to the same bits, without
// fmod's bit-by-bit division: the remainder of a whole number of passes is
// exactly representable, and a fused multiply-add gives it with its single
// rounding. The quotient's own rounding can miss by one pass either way.
double Wrap(double time, double length) {
  if (time < length) return time;
  constexpr double kWholePasses = 9007199254740992.0;  // 2^53: passes beyond are no exact count
  double passes = std::floor(time / length);
  if (!(passes < kWholePasses)) return std::fmod(time, length);
  double local = std::fma(-passes, length, time);
  if (local < 0) local = std::fma(-(passes - 1), length, time);
  else if (local >= length) local = std::fma(-(passes + 1), length, time);
  return local;
}

}  // namespace

double Clip::LocalTime(double time) const {
  if (loop) {
    if (time >= 0) return Wrap(time, length);
    double local = std::fmod(time, length);
    return local < 0 ? local + length : local;
  }
  return time < 0 ? 0 : (time > length ? length : time);
}

const FrameValue* Clip::FrameAt(double localTime) const {
  if (frames.empty()) return nullptr;
  // A hair of tolerance keeps a time computed to land on a frame's start from
  // rounding into the frame before.
  double index = std::floor(localTime * double(frameRate) + 1e-4);
  // Compared before the conversion: a NaN or a huge index is no size_t.
  if (!(index >= 0)) return &frames.front();
  if (!(index < double(frames.size()))) return &frames.back();
  return &frames[size_t(index)];
}

}  // namespace eng
