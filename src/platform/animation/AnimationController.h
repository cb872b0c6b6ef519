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

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/PoseWriter.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace eng {

class AnimationController;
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

// A controller's asset path. Assigning one has the controller load it at its
// next step (or sooner, when asked for a parameter or a state), so that the
// frame need not compare paths.
class ControllerPath {
 public:
  ControllerPath& operator=(std::string path);
  ControllerPath& operator=(const ControllerPath& other) { return *this = other.path_; }
  operator const std::string&() const { return path_; }  // NOLINT: reads as the path it is
  const std::string& str() const { return path_; }
  bool empty() const { return path_.empty(); }
  friend bool operator==(const ControllerPath& a, std::string_view b) { return a.path_ == b; }

 private:
  friend class AnimationController;
  explicit ControllerPath(AnimationController& owner) : owner_(owner) {}
  std::string path_;
  AnimationController& owner_;
};

// Read as the string it is.
template <> struct FieldCodec<ControllerPath> {
  static const char* TypeName() { return FieldCodec<std::string>::TypeName(); }
  static bool Read(ControllerPath& v, const nlohmann::json& j, FieldContext& context, std::string& err) {
    std::string path;
    if (!FieldCodec<std::string>::Read(path, j, context, err)) return false;
    v = std::move(path);
    return true;
  }
  static nlohmann::json Describe(const ControllerPath& v) { return v.str(); }
  static void Copy(ControllerPath& d, const ControllerPath& s, const CloneMap&) { d = s; }
};

class AnimationController : public Component {
 public:
  static void Bind(TypeBuilder<AnimationController>& type);

  ControllerPath controller{*this};  // asset path of the controller, e.g. "animations/cat"

  AnimationController() = default;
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
  friend class ControllerPath;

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
  // A layer's state apart from its record (see LayerRecord: the state playing and its time).
  struct LayerRun {
    double prevTime = 0;  // where this frame's advance of the state playing started
    Playback source;      // the state faded out of
    bool blending = false;
    float blendElapsed = 0, blendDuration = 0;
    uint32_t generation = 0;  // grows whenever the layer's state is replaced
    Pass passes[2] = {};
    int passCount = 0;
    PendingPlay pending;
  };
  // The clip events' receivers on our object, per clip.
  struct ClipReceivers {
    const Clip* clip;
    std::vector<MessageReceivers> events;
  };
  LayerRecord& Hot(int layer) {
    return layer == 0 && systemSlot_ >= 0 ? AnimationSystem::Record(systemSlot_) : parked_[size_t(layer)];
  }
  const LayerRecord& Hot(int layer) const { return const_cast<AnimationController*>(this)->Hot(layer); }
  // A layer alone, without a cross-fade or transitions to test: its frames and
  // events, from its record. True when it called an event.
  static bool AdvanceAlone(LayerRecord& record, float delta);
  // After a change to what the first layer plays, its record catches up.
  void SyncRecord();
  void FindFrameTarget(LayerRecord& record);
  void PathChanged();
  MessageReceivers& ReceiversFor(const Clip& clip, size_t event);
  bool EnsureLoaded();
  void ResetPlayback();
  void ApplyPending();
  void Request(std::string_view state, float seconds, int layer, float normalizedTime, const char* verb);
  void StartState(int layer, int state, float seconds, float normalizedTime);
  double SpeedOf(const StateDef& state) const;
  void Step(LayerRun& run, Playback& playback, const LayerDef& def, float delta);
  void AdvanceLayer(int layer, float delta);
  bool TakeTransition(int layer);
  bool Ready(const Transition& t, int layer, const LayerDef& def) const;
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
  // The layers' records; the first one lives in the AnimationSystem while we run.
  std::vector<LayerRecord> parked_ = std::vector<LayerRecord>(1);
  bool pathChanged_ = false;
  int firing_ = 0;  // events being called now
  bool receiversStale_ = false;
  std::vector<ClipReceivers> receivers_;
  PoseWriter pose_;
  mutable std::vector<Warned> warned_;
  int systemSlot_ = -1;
};

}  // namespace eng
