#pragma once
// Plays clips in states of a controller asset, driven by parameters.
//
// Each frame (at the animation step, on scaled time) every layer's state
// advances by its speed, a transition whose conditions hold may start a
// cross-fade, the clips' tracks are written to the animated properties (mixed
// by the blend weight during a cross-fade; sprite frames and active flags take
// the stronger side) and the clip events passed over are called on the
// object's components. Enabling the component (or activating its object)
// starts over: parameters at their defaults, each layer in its default state.
// A play or cross-fade asked for before that reset, while the component was
// not yet running, is kept and applied right after it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/PoseWriter.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {

class Clip;
class ControllerAsset;
struct LayerDef;
struct StateDef;
struct Transition;
struct Condition;
struct BindingDef;

enum class ParamType { Float, Int, Bool, Trigger };

struct ParamInfo {
  std::string name;
  ParamType type;
};

// A parameter's value; bools and triggers use b.
struct ParamValue {
  float f = 0;
  int i = 0;
  bool b = false;
};

struct StateInfo {
  std::string name;
  float normalizedTime = 0;  // 0 at the start, 1 at the end of the first loop, growing past 1
  const Clip* clip = nullptr;  // none for a state without a clip
  float length = 0;            // seconds of one pass
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

struct ClipWeight {
  const Clip* clip;
  float weight;
};

class AnimationController : public Component {
 public:
  static void Bind(TypeBuilder<AnimationController>& type);

  std::string controller;  // asset path of the controller, e.g. "animations/cat"

  ~AnimationController() override;

  const std::vector<ParamInfo>& Parameters() const;
  bool HasParameter(std::string_view name, ParamType type) const;
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;  // also a trigger's state
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  // During a cross-fade the current state is the one being faded to.
  StateInfo CurrentState(int layer = 0) const;
  // The clips playing on a layer with their weights (two during a cross-fade).
  void CurrentClips(std::vector<ClipWeight>& out, int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  bool HasState(std::string_view state, int layer = 0) const;
  int LayerCount() const;
  // A normalised time above 1 on a looping state wraps into the clip; on
  // another state it holds at the end.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // A transition time of 0 switches at once, like Play.
  void CrossFade(std::string_view state, float transitionSeconds, int layer = 0, float normalizedTime = 0);

  // The loaded asset, or none when the path is empty or the file could not be used.
  const ControllerAsset* Asset() const { return asset_.get(); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // One frame's advance by scaled seconds; the AnimationSystem calls it.
  void Advance(float delta);

 private:
  friend class AnimationSystem;

  struct Playback {
    int state = -1;
    double time = 0;      // seconds into the state at its speed; grows past the clip's length
    double prevTime = 0;  // where this frame's advance started
  };
  struct Pass {
    int state;
    double from, to;
  };
  struct PendingPlay {
    bool set = false;
    int state = -1;
    float seconds = 0;
    float normalizedTime = 0;
  };
  struct LayerRun {
    Playback current, source;  // source: the state faded out of
    bool blending = false;
    float blendElapsed = 0, blendDuration = 0;
    uint32_t generation = 0;  // grows whenever the layer's state is replaced
    Pass passes[2] = {};
    int passCount = 0;
    PendingPlay pending;
  };
  bool EnsureLoaded();
  void ResetPlayback();
  void ApplyPending();
  void Request(std::string_view state, float seconds, int layer, float normalizedTime, const char* verb);
  void StartState(int layer, int state, float seconds, float normalizedTime);
  double SpeedOf(const StateDef& state) const;
  void Step(LayerRun& run, Playback& playback, const LayerDef& def, float delta);
  void AdvanceLayer(int layer, float delta);
  bool TakeTransition(int layer);
  bool Ready(const Transition& t, const LayerRun& run, const LayerDef& def) const;
  bool Holds(const Condition& c) const;
  void Take(int layer, const Transition& t);
  void Pose(int layer);
  bool FireEvents(int layer);
  bool FirePass(int layer, const Clip& clip, double from, double to, uint32_t generation);
  const ParamValue* Find(std::string_view name, ParamType type) const;
  ParamValue* Find(std::string_view name, ParamType type);
  // What a warning was about: a parameter type (by its number), or these.
  enum class WarnAbout : uint8_t { Float, Int, Bool, Trigger, State, Layer, NoController };
  struct Warned {
    WarnAbout about;
    std::string name;
  };
  bool FirstWarning(WarnAbout about, std::string_view name) const;

  std::shared_ptr<const ControllerAsset> asset_;
  std::string loadedPath_;
  bool loadTried_ = false;
  bool needsResolve_ = true;
  std::vector<ParamValue> params_;
  std::vector<LayerRun> layers_;
  PoseWriter pose_;
  mutable std::vector<Warned> warned_;
  int systemSlot_ = -1;
};

}  // namespace eng
