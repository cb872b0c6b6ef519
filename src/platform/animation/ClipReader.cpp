/*
 * Turns the JSON text of a clip file into a Clip. The text is parsed into a tree, then one parser
 * object walks the top-level keys and hands each value to a reader that checks it and stores it in
 * the clip. A failed check adds a message and sets a flag the readers share, so reading goes on
 * and one pass can report several problems, but the clip is dropped at the end. Sorting the events
 * and settling the length come last, because they need what the keys supplied.
 */
#include "platform/assets/JsonFile.h"
#include "platform/animation/ClipReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

using nlohmann::json;

// Linear and constant reshape a curve once its keys are in; cubic leaves the keys' own tangents in
// force.
enum class Interpolation { Linear, Constant, Cubic };

// By time, events at one time keeping the order of the file.
void SortEvents(std::vector<ClipEvent>& events) {
  // An insertion sort: the strict comparison stops at an equal time, which is what keeps ties in
  // file order. Times 0.4, 0.1, 0.4 become 0.1, 0.4, 0.4 with the first 0.4 still ahead of the
  // last.
  for (size_t i = 1; i < events.size(); ++i)
    for (size_t j = i; j > 0 && events[j].time < events[j - 1].time; --j) std::swap(events[j], events[j - 1]);
}

// Good for one file: it keeps references to the caller's file name, loader and error list, which
// must outlive it, and the failure flag is not reset between calls.
class ClipParser {
 public:
  ClipParser(const std::string& file, const SpriteLoader& loadSprite, std::vector<std::string>& errors)
      : file_(file), loadSprite_(loadSprite), errors_(errors) {}

  std::shared_ptr<Clip> Parse(const json& root, const std::string& assetPath) {
    if (!root.is_object()) {
      Fail("", "expected an object with frames, tracks or events");
      return nullptr;
    }
    auto clip = std::make_shared<Clip>();
    clip->path = assetPath;
    // The JSON library iterates an object by sorted key, not in file order, so no reader may rely
    // on another key having been read. Whatever combines keys belongs after this loop.
    for (auto it = root.begin(); it != root.end(); ++it) ReadTopKey(*clip, it.key(), it.value());
    SortEvents(clip->events);
    SettleLength(*clip, root);
    return fatal_ ? nullptr : clip;
  }

 private:
  // Records a problem that makes the clip unusable; always false.
  bool Fail(const std::string& place, const std::string& what) {
    // Builds messages such as "run.json: track 0 (active): expected a list of keys". The constant
    // false result lets a reader report and give up in one return statement.
    errors_.push_back(file_ + ": " + (place.empty() ? "" : place + ": ") + what);
    fatal_ = true;
    return false;
  }

  void ReadTopKey(Clip& clip, const std::string& key, const json& v) {
    if (key == "loop") ReadBool(v, clip.loop, key);
    else if (key == "frameRate") ReadPositive(v, clip.frameRate, key);
    else if (key == "length") ReadPositive(v, explicitLength_, key);
    else if (key == "framesPath") ReadString(v, clip.framesPath, key);
    else if (key == "frames") ReadFrames(clip, v);
    else if (key == "tracks") ReadTracks(clip, v);
    else if (key == "events") ReadEvents(clip, v);
    else Fail(key, "unknown key (expected loop, frameRate, length, frames, framesPath, tracks or events)");
  }

  void ReadBool(const json& v, bool& out, const std::string& place) {
    if (!v.is_boolean()) { Fail(place, "expected true or false"); return; }
    out = v.get<bool>();
  }
  void ReadPositive(const json& v, float& out, const std::string& place) {
    float f = 0;
    // Written as a negated comparison so that NaN is refused as well. On failure the old value
    // stays, so the frame rate remains above 0 and can still be divided by when the length is
    // settled.
    if (!JsonFloat(v, f) || !(f > 0)) { Fail(place, "expected a number above 0 within float range"); return; }
    out = f;
  }
  void ReadString(const json& v, std::string& out, const std::string& place) {
    if (!v.is_string()) { Fail(place, "expected a string"); return; }
    out = v.get<std::string>();
  }

  void ReadFrames(Clip& clip, const json& v) {
    if (!v.is_array()) { Fail("frames", "expected a list of sprite paths"); return; }
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string place = "frame " + std::to_string(i);
      if (!v[i].is_string()) { Fail(place, "expected a sprite path"); continue; }
      const std::string sprite = v[i].get<std::string>();
      // With no loader set, each frame comes out empty and is reported as missing, but the clip
      // remains usable.
      FrameValue loaded = loadSprite_ ? loadSprite_(sprite) : FrameValue();
      // Reported, but the clip still plays: the frame stays empty.
      if (!loaded.Get()) errors_.push_back(file_ + ": " + place + ": no sprite '" + sprite + "'");
      // Both lists grow together, so an index means the same frame in each, even where the sprite
      // is missing.
      clip.framePaths.push_back(sprite);
      clip.frames.push_back(std::move(loaded));
    }
  }

  void ReadTracks(Clip& clip, const json& v) {
    if (!v.is_array()) { Fail("tracks", "expected a list of tracks"); return; }
    for (size_t i = 0; i < v.size(); ++i) {
      Track track;
      // A track that fails is left out and the loop goes on, so the problems of later tracks are
      // reported too.
      if (ReadTrack(v[i], "track " + std::to_string(i), track)) clip.tracks.push_back(std::move(track));
    }
  }

  // The place is taken by value because the property name is appended to it for the later
  // messages, giving "track 0 (renderer.color)".
  bool ReadTrack(const json& v, std::string place, Track& track) {
    if (!v.is_object()) return Fail(place, "expected an object with property and keys");
    std::string property;
    if (!v.contains("property") || !v["property"].is_string()) return Fail(place, "expected a property name");
    property = v["property"].get<std::string>();
    place += " (" + property + ")";
    if (!PropertyFromName(property, track.property))
      return Fail(place, "unknown property (expected localPosition, localScale, active, renderer.color, "
                         "renderer.alpha, image.color, image.alpha, image.fill, text.color, text.alpha, group.alpha "
                         "or Type.field of an animatable field)");
    Interpolation interpolation = Interpolation::Linear;
    // The options are read before the keys, because the interpolation decides whether a key may
    // carry tangents.
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      if (key == "property" || key == "keys") continue;
      if (key == "path") ReadString(it.value(), track.path, place);
      else if (key == "interpolation") { if (!ReadInterpolation(it.value(), interpolation, place)) return false; }
      else return Fail(place, "unknown key '" + key + "' (expected path, property, interpolation or keys)");
    }
    // Overrides what the file asked for, since a flag has no values in between. Keys with tangents
    // are then refused on such a track.
    if (track.property.IsActive()) interpolation = Interpolation::Constant;
    if (!v.contains("keys") || !v["keys"].is_array() || v["keys"].empty())
      return Fail(place, "expected a list of keys");
    return ReadKeys(v["keys"], interpolation, place, track);
  }

  bool ReadInterpolation(const json& v, Interpolation& out, const std::string& place) {
    const std::string name = v.is_string() ? v.get<std::string>() : "";
    if (name == "linear") out = Interpolation::Linear;
    else if (name == "constant") out = Interpolation::Constant;
    else if (name == "cubic") out = Interpolation::Cubic;
    else return Fail(place, "interpolation: expected \"linear\", \"constant\" or \"cubic\"");
    return true;
  }

  // Splits keys that hold all channels into one curve per channel. Colour keys [0, [1, 1, 1, 1]]
  // and [0.25, [1, 0.5, 0, 1]] give four curves of two keys, the green one going from 1 to 0.5.
  // The first bad key ends the track.
  bool ReadKeys(const json& keys, Interpolation interpolation, const std::string& place, Track& track) {
    const int n = ChannelCount(track.property);
    std::vector<Keyframe> channel[4];
    for (size_t i = 0; i < keys.size(); ++i) {
      Keyframe k[4];
      if (!ReadKey(keys[i], track.property, interpolation == Interpolation::Cubic, k))
        return Fail(place + ": key " + std::to_string(i), KeyShape(track.property));
      for (int c = 0; c < n; ++c) channel[c].push_back(k[c]);
    }
    for (int c = 0; c < n; ++c) {
      track.channels[c] = Curve(std::move(channel[c]));
      if (interpolation == Interpolation::Linear) track.channels[c].MakeLinear();
      if (interpolation == Interpolation::Constant) track.channels[c].MakeSteps();
    }
    return true;
  }

  // The same text answers a negative time, and tangents on a track that is not cubic.
  static std::string KeyShape(const PropertyRef& property) {
    switch (ChannelCount(property)) {
      case 1:
        return property.IsActive() ? "expected [time, true or false]"
                                                 : "expected [time, value] or [time, value, inTangent, outTangent]";
      case 2: return "expected [time, [x, y]] or [time, [x, y], inTangents, outTangents]";
      case 3: return "expected [time, [x, y, z]] or [time, [x, y, z], inTangents, outTangents]";
      default: return "expected [time, [r, g, b, a]] or [time, [r, g, b, a], inTangents, outTangents]";
    }
  }

  // One key into a keyframe per channel; times are never negative.
  static bool ReadKey(const json& key, const PropertyRef& property, bool cubic, Keyframe* out) {
    float time = 0;
    // Tangents come as a pair or not at all, so a key of three entries is refused.
    if (!key.is_array() || (key.size() != 2 && key.size() != 4) || !JsonFloat(key[0], time)) return false;
    if (time < 0) return false;
    const int n = ChannelCount(property);
    // The 1 in the fourth slot is the alpha of a colour that leaves it out; tangents left out stay
    // 0, which is flat.
    float values[4] = {0, 0, 0, 1}, in[4] = {0, 0, 0, 0}, outT[4] = {0, 0, 0, 0};
    if (!ReadValues(key[1], property, values)) return false;
    if (key.size() == 4) {
      if (!cubic) return false;
      if (!ReadTangents(key[2], n, in) || !ReadTangents(key[3], n, outT)) return false;
    }
    for (int c = 0; c < n; ++c) out[c] = {time, values[c], in[c], outT[c]};
    return true;
  }

  static bool ReadValues(const json& v, const PropertyRef& property, float* out) {
    const int n = ChannelCount(property);
    if (property.IsActive()) {
      if (v.is_boolean()) { out[0] = v.get<bool>() ? 1.f : 0.f; return true; }
      // A number is taken too; the flag counts as on above 0.5.
      return JsonFloat(v, out[0]);
    }
    if (n == 1) return JsonFloat(v, out[0]);
    // Colours may leave out alpha, which is then 1.
    const bool sizeOk = v.is_array() && (int(v.size()) == n || (n == 4 && v.size() == 3));
    if (!sizeOk) return false;
    // Runs over the values given, not over the channels, so a missing alpha keeps the 1 the caller
    // put there: [1, 0.5, 0] reads as 1, 0.5, 0, 1.
    for (size_t c = 0; c < v.size(); ++c)
      if (!JsonFloat(v[c], out[c])) return false;
    return true;
  }

  // A tangent for all channels, or one per channel.
  static bool ReadTangents(const json& v, int n, float* out) {
    if (v.is_number()) {
      float t = 0;
      if (!JsonFloat(v, t)) return false;
      for (int c = 0; c < n; ++c) out[c] = t;
      return true;
    }
    // Stricter than for values: a colour's tangent list needs all four numbers, even if its value
    // left out alpha.
    if (!v.is_array() || int(v.size()) != n) return false;
    for (int c = 0; c < n; ++c)
      if (!JsonFloat(v[size_t(c)], out[c])) return false;
    return true;
  }

  void ReadEvents(Clip& clip, const json& v) {
    if (!v.is_array()) { Fail("events", "expected a list of events"); return; }
    for (size_t i = 0; i < v.size(); ++i) {
      ClipEvent event;
      if (ReadEvent(v[i], "event " + std::to_string(i), event)) clip.events.push_back(std::move(event));
    }
  }

  bool ReadEvent(const json& v, const std::string& place, ClipEvent& event) {
    // The test for the key must come before the lookup, because reading a missing key of a
    // constant JSON object is undefined.
    if (!v.is_object() || !v.contains("time") || !JsonFloat(v["time"], event.time) || event.time < 0)
      return Fail(place, "expected {\"time\": seconds, \"call\": operation}");
    if (!v.contains("call") || !v["call"].is_string() || v["call"].get<std::string>().empty())
      return Fail(place, "expected the name of the operation to call");
    event.operation = v["call"].get<std::string>();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "time" || it.key() == "call") continue;
      if (it.key() != "argument") return Fail(place, "unknown key '" + it.key() + "' (expected time, call or argument)");
      if (!ReadArgument(it.value(), event.argument)) return Fail(place, "argument: expected a bool, number or string");
    }
    return true;
  }

  // The JSON type picks the argument's type: 2 becomes an int, 2.0 a float. An integer that does
  // not convert to int is refused, not turned into a float. Null, lists and objects are refused as
  // well.
  static bool ReadArgument(const json& v, OpArg& out) {
    if (v.is_boolean()) out = OpArg(v.get<bool>());
    else if (int i = 0; v.is_number_integer() && JsonInt(v, i)) out = OpArg(i);
    else if (float f = 0; v.is_number_float() && JsonFloat(v, f)) out = OpArg(f);
    else if (v.is_string()) out = OpArg(v.get<std::string>());
    else return false;
    return true;
  }

  // One pass lasts the given length, or as long as its frames, keys and events.
  void SettleLength(Clip& clip, const json& root) {
    // The longest part wins: 6 frames at 12 per second last 0.5 seconds, and a last key at 0.8
    // stretches that to 0.8.
    double natural = clip.frames.empty() ? 0 : double(clip.frames.size()) / clip.frameRate;
    for (const auto& t : clip.tracks)
      for (int c = 0; c < ChannelCount(t.property); ++c) natural = std::max(natural, double(t.channels[c].EndTime()));
    for (const auto& e : clip.events) natural = std::max(natural, double(e.time));
    if (root.contains("length")) {
      // This length and the event times were all read as floats, so an event at 0.4 fits a length
      // of 0.4. Read as a double, the length would fall just below the event's float and the event
      // would be refused.
      clip.length = explicitLength_;
      for (size_t i = 0; i < clip.events.size(); ++i)
        if (clip.events[i].time > clip.length)
          Fail("event '" + clip.events[i].operation + "'", "its time is past the clip's length");
    } else {
      // A clip of a single pose still lasts one frame.
      clip.length = std::max(natural, 1.0 / clip.frameRate);
    }
    // However short the file says, a pass lasts long enough that a looping
    // clip cannot turn one frame into millions of passes.
    clip.length = std::max(clip.length, Clip::kMinLength);
  }

  const std::string& file_;
  const SpriteLoader& loadSprite_;
  std::vector<std::string>& errors_;
  // The starting value reaches a clip only if the file's "length" was refused, and that clip is
  // dropped anyway.
  float explicitLength_ = 1;
  bool fatal_ = false;
};

}  // namespace

std::shared_ptr<Clip> ClipReader::Read(std::string_view text, const std::string& assetPath, const std::string& file,
                                       const SpriteLoader& loadSprite, std::vector<std::string>& errors) {
  json root;
  std::string error;
  // No parser exists yet at this point, so the message goes into the list directly, as it was
  // given.
  if (!ParseJsonFile(text, file, root, error)) {
    errors.push_back(error);
    return nullptr;
  }
  ClipParser parser(file, loadSprite, errors);
  return parser.Parse(root, assetPath);
}

}  // namespace eng
