#pragma once
// An animation clip: sprite frames shown at a frame rate, property tracks
// keyed over time, and events that call an operation by name on the animated
// object's components when playback passes their time. Clips are shared,
// read-only data; controllers play them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Curve.h"
#include "platform/render/Sprite.h"
#include "platform/base/OpArg.h"

namespace eng {

// What a track drives, on the object at the track's path.
enum class TrackProperty : uint8_t {
  LocalPosition,  // the transform's local position (x, y, z)
  LocalScale,     // the transform's local scale (x, y, z)
  Active,         // the object's own active flag (on above 0.5)
  RendererColor,  // a sprite renderer's colour (r, g, b, a)
  RendererAlpha,  // a sprite renderer's alpha alone
  ImageColor,     // a UI image's colour
  ImageAlpha,
  ImageFill,      // a UI image's fill amount
  TextColor,      // a text label's colour
  TextAlpha,
  GroupAlpha,     // a canvas group's opacity
  Frames,         // the sprite of a sprite renderer, or else of a UI image
};

// The name a clip file uses for a property, and back.
const char* PropertyName(TrackProperty property);
bool PropertyFromName(std::string_view name, TrackProperty& out);
int ChannelCount(TrackProperty property);
// Discrete properties take the value of the stronger state in a cross-fade.
bool IsDiscrete(TrackProperty property);

struct Track {
  std::string path;  // child path below the animated object; empty for the object itself
  TrackProperty property = TrackProperty::LocalPosition;
  Curve channels[4];  // the first ChannelCount(property) are used
};

struct ClipEvent {
  float time = 0;  // seconds into the clip
  std::string operation;
  OpArg argument;
};

class Clip {
 public:
  std::string path;       // asset path, for messages
  // The shortest pass a clip has, whatever its file says (a millisecond).
  static constexpr double kMinLength = 1e-3;
  // The most passes of a looping clip whose events fire in one update; the
  // passes before them are skipped, as a frame that long skips the others.
  static constexpr int kMaxPassesPerUpdate = 4;

  double length = 1;      // seconds of one pass, kMinLength or more
  bool loop = false;
  float frameRate = 12;   // sprite frames per second
  std::vector<SpriteRef> frames;
  std::string framesPath;  // the object whose sprite the frames replace
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // sorted by time

  // Time within one pass: wraps when looping, holds at the ends otherwise.
  double LocalTime(double time) const;
  // The frame shown at a local time; nullptr when the clip has no frames.
  const SpriteRef* FrameAt(double localTime) const;
};

}  // namespace eng
