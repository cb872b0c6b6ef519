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
#include "platform/scene/Animatable.h"
#include "platform/base/OpArg.h"

namespace eng {

// What a track drives on the object at its path: one of the object's own
// properties, or an animatable field (see scene/Animatable.h) of the object's
// first component of one of the named types. A clip file names it
// "SpriteRenderer.color", or by one of the short names kept from before
// ("renderer.color", "image.fill", ...; see Clip.cpp).
enum class ObjectProperty : uint8_t {
  None,           // a component's field
  LocalPosition,  // the transform's local position (x, y, z)
  LocalScale,     // the transform's local scale (x, y, z)
  Active,         // the object's own active flag (on above 0.5)
};

struct PropertyRef {
  std::string name;  // as the clip file gives it, for messages
  ObjectProperty onObject = ObjectProperty::None;
  std::vector<std::string> types;  // component types tried in order
  std::string field;               // their animatable field
  std::string what;                // the component in words, for messages
  int channels = 0;                // floats driven; 0 for sprite frames

  bool IsActive() const { return onObject == ObjectProperty::Active; }
  bool IsFrames() const { return onObject == ObjectProperty::None && channels == 0; }
  // Discrete properties take the value of the stronger state in a cross-fade.
  bool IsDiscrete() const { return IsActive() || IsFrames(); }
  bool SameTarget(const PropertyRef& o) const {
    return onObject == o.onObject && types == o.types && field == o.field;
  }
};

// A track's property by the name a clip file uses; false when none is known.
bool PropertyFromName(std::string_view name, PropertyRef& out);
// What a clip's sprite frames drive: the sprite of a sprite renderer, or else of a UI image.
const PropertyRef& FramesProperty();
inline int ChannelCount(const PropertyRef& property) { return property.channels; }

struct Track {
  std::string path;  // child path below the animated object; empty for the object itself
  PropertyRef property;
  Curve channels[4];  // the first ChannelCount(property) are used
};

struct ClipEvent {
  float time = 0;  // seconds into the clip
  std::string operation;
  OpArg argument;
};

class Clip {
 public:
  static constexpr const char* kAssetKind = "animation clip";
  std::string path;       // asset path, for messages
  // The shortest pass a clip has, whatever its file says (a millisecond).
  static constexpr double kMinLength = 1e-3;
  // The most passes of a looping clip whose events fire in one update; the
  // passes before them are skipped, as a frame that long skips the others.
  static constexpr int kMaxPassesPerUpdate = 4;

  double length = 1;      // seconds of one pass, kMinLength or more
  bool loop = false;
  float frameRate = 12;   // sprite frames per second
  std::vector<std::string> framePaths;  // the sprites' asset paths
  std::vector<FrameValue> frames;       // the same loaded; none where a sprite is missing
  std::string framesPath;  // the object whose sprite the frames replace
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // sorted by time

  // Time within one pass: wraps when looping, holds at the ends otherwise.
  double LocalTime(double time) const;
  // The frame shown at a local time; nullptr when the clip has no frames.
  const FrameValue* FrameAt(double localTime) const;
};

}  // namespace eng
