#pragma once
// Reads a controller file (JSON):
//   {
//     "parameters": [
//       {"name": "Grounded", "type": "bool", "default": true},
//       {"name": "run_speed", "type": "float", "default": 1},
//       {"name": "Lives", "type": "int"},
//       {"name": "Jump", "type": "trigger"}
//     ],
//     "layers": [{
//       "name": "Base",                        // optional
//       "default": "Run",                      // default: the first state
//       "states": [
//         {"name": "Run", "clip": "animations/cat_run", "speed": 1, "speedParameter": "run_speed",
//          "transitions": [
//            {"to": "Jump", "conditions": [{"parameter": "Jump"}]},
//            {"to": "Fall", "conditions": [{"parameter": "Grounded", "equals": false}], "blend": 0.1}
//          ]},
//         {"name": "Jump", "clip": "animations/cat_jump",
//          "transitions": [{"to": "Run", "exitTime": 1, "blend": 0.05}]},
//         {"name": "Fall"}                     // no clip: an empty state of one second
//       ],
//       "anyState": [{"to": "Fall", "conditions": [{"parameter": "Lives", "less": 1}], "toSelf": false}]
//     }]
//   }
// Conditions: a trigger {"parameter": name} (consumed by the transition that
// fires); a bool {"parameter": name, "equals": true or false}; a float or int
// {"parameter": name, "greater" | "less" | "equals" | "notEquals": number}.
// A transition takes "exitTime" (normalised time of its state), "blend" (seconds
// of cross-fade) and "offset" (normalised start time in the target).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/ControllerAsset.h"

namespace eng {

// Gives the clip at an asset path, or none (having reported why).
using ClipLoader = std::function<std::shared_ptr<const Clip>(const std::string& path)>;

class ControllerReader {
 public:
  // Problems go to `errors`, each naming the file and the place; any problem
  // makes the controller unusable and the result none.
  static std::shared_ptr<ControllerAsset> Read(std::string_view text, const std::string& assetPath,
                                               const std::string& file, const ClipLoader& loadClip,
                                               std::vector<std::string>& errors);
};

}  // namespace eng
