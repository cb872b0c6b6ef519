#pragma once
// A controller asset: parameters with defaults, and layers of states joined by
// transitions. Shared, read-only data; each AnimationController plays its own
// copy of the parameters and the layers' playback.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/animation/Clip.h"

namespace eng {

struct Condition {
  enum class Test : uint8_t { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
  int parameter = -1;
  Test test = Test::IsTrue;
  float threshold = 0;
};

struct Transition {
  int target = -1;  // state index in the layer
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;   // normalised time of the source state
  float duration = 0;   // seconds of the cross-fade; 0 switches at once
  float offset = 0;     // normalised start time in the target state
  bool toSelf = false;  // an any-state transition may restart the state it is in
};

struct StateDef {
  std::string name;
  std::shared_ptr<const Clip> clip;  // may be none: an empty state of one second
  float speed = 1;
  int speedParameter = -1;  // a float parameter multiplying the speed
  std::vector<Transition> transitions;
  std::vector<uint16_t> trackBindings;  // per track of the clip: index into the asset's bindings
  bool tracksShareABinding = false;     // two tracks on one property: they add up
  int framesBinding = -1;

  double Length() const { return clip ? clip->length : 1.0; }
  bool Loops() const { return clip && clip->loop; }
};

struct LayerDef {
  std::string name;
  float weight = 1;  // how much the layer overrides the ones before it
  int defaultState = 0;
  std::vector<StateDef> states;
  std::vector<Transition> anyState;
  int FindState(std::string_view name) const;
};

// One animated property of one object, shared by every clip that drives it.
struct BindingDef {
  std::string path;
  PropertyRef property;
};

class ControllerAsset {
 public:
  static constexpr const char* kAssetKind = "animation controller";
  std::string path;
  std::vector<ParamInfo> parameters;
  std::vector<ParamValue> defaults;
  std::vector<LayerDef> layers;
  std::vector<BindingDef> bindings;

  int FindParameter(std::string_view name) const;
};

}  // namespace eng
