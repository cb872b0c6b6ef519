#pragma once
// Reads a clip file (JSON):
//   {
//     "loop": true,                      // default false
//     "frameRate": 12,                   // sprite frames per second, default 12
//     "frames": ["sprites/cat/run_0", "sprites/cat/run_1"],
//     "framesPath": "",                  // whose sprite the frames replace; default the animated object
//     "length": 0.5,                     // seconds; default: the frames, last key or last event
//     "tracks": [
//       {"path": "Glow", "property": "renderer.color", "interpolation": "linear",
//        "keys": [[0, [1, 1, 1, 1]], [0.25, [1, 0.5, 0, 1]]]},
//       {"property": "image.fill", "interpolation": "cubic",
//        "keys": [[0, 0, 0, 2], [0.5, 1, 0, 0]]},      // [time, value, inTangent, outTangent]
//       {"path": "Badge", "property": "active", "keys": [[0, false], [0.2, true]]}
//     ],
//     "events": [{"time": 0.25, "call": "TopReachedFrame"}, {"time": 0.4, "call": "Say", "argument": 2}]
//   }
// Properties: localPosition, localScale, active, renderer.color, renderer.alpha,
// image.color, image.alpha, image.fill, text.color, text.alpha, group.alpha,
// or "Type.field" for any field a component type declares animatable.
// Interpolation: "linear" (default), "constant" or "cubic" (Hermite; tangents
// default to flat). An active track is always constant.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Clip.h"

namespace eng {

// Loads a sprite frame by path; an empty value when there is none.
using SpriteLoader = std::function<FrameValue(const std::string& path)>;

class ClipReader {
 public:
  // Problems go to `errors`, each naming the file and the place. Returns none
  // when the clip cannot be used; a sprite that cannot be loaded is reported
  // and leaves its frame empty.
  static std::shared_ptr<Clip> Read(std::string_view text, const std::string& assetPath, const std::string& file,
                                    const SpriteLoader& loadSprite, std::vector<std::string>& errors);
};

}  // namespace eng
