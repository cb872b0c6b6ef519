#include "platform/animation/Clip.h"

#include <cmath>

namespace eng {

namespace {

struct PropertyRow {
  TrackProperty property;
  const char* name;
  int channels;
};

constexpr PropertyRow kProperties[] = {
    {TrackProperty::LocalPosition, "localPosition", 3},
    {TrackProperty::LocalScale, "localScale", 3},
    {TrackProperty::Active, "active", 1},
    {TrackProperty::RendererColor, "renderer.color", 4},
    {TrackProperty::RendererAlpha, "renderer.alpha", 1},
    {TrackProperty::ImageColor, "image.color", 4},
    {TrackProperty::ImageAlpha, "image.alpha", 1},
    {TrackProperty::ImageFill, "image.fill", 1},
    {TrackProperty::TextColor, "text.color", 4},
    {TrackProperty::TextAlpha, "text.alpha", 1},
    {TrackProperty::GroupAlpha, "group.alpha", 1},
    {TrackProperty::Frames, "frames", 0},
};

const PropertyRow& RowOf(TrackProperty property) { return kProperties[size_t(property)]; }

}  // namespace

const char* PropertyName(TrackProperty property) { return RowOf(property).name; }

bool PropertyFromName(std::string_view name, TrackProperty& out) {
  for (const auto& row : kProperties) {
    if (row.property == TrackProperty::Frames || name != row.name) continue;
    out = row.property;
    return true;
  }
  return false;
}

int ChannelCount(TrackProperty property) { return RowOf(property).channels; }

bool IsDiscrete(TrackProperty property) {
  return property == TrackProperty::Active || property == TrackProperty::Frames;
}

double Clip::LocalTime(double time) const {
  if (loop) {
    double local = std::fmod(time, length);
    return local < 0 ? local + length : local;
  }
  return time < 0 ? 0 : (time > length ? length : time);
}

const SpriteRef* Clip::FrameAt(double localTime) const {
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
