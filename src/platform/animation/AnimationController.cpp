/*
 * Advances the states of a controller asset, writes their clips to the object and calls the clip
 * events passed over. Play, CrossFade and taken transitions meet in StartState, the one place that
 * replaces a playing state after a reset. Advance then works in a fixed order: move time, write
 * the pose, test transitions, write again if one was taken, call events. The first layer's state
 * and time live in a record reached through Hot, held by the AnimationSystem while listed and in
 * parked_ otherwise. SyncRecord must follow changes to that layer, because AdvanceAlone works from
 * the record with values cached in it.
 */
#include "platform/animation/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ControllerAsset.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace eng {

namespace {

const char* TypeWord(ParamType type) {
  switch (type) {
    case ParamType::Float: return "float";
    case ParamType::Int: return "int";
    case ParamType::Bool: return "bool";
    case ParamType::Trigger: return "trigger";
  }
  return "?";
}

// Where a normalised start time lands: wrapped into a looping clip, held
// within the others.
double StartFraction(float normalizedTime, const StateDef& state) {
  const double n = normalizedTime;
  // Taking off the floor also wraps negative times forwards: 2.25 gives 0.25 and -0.25 gives 0.75.
  if (state.Loops()) return n - std::floor(n);
  return n < 0 ? 0 : (n > 1 ? 1 : n);
}

// Passes over an exit time: once per loop on a looping state, from then on otherwise.
bool ExitReached(float exitTime, double prevTime, double time, const StateDef& state) {
  const double length = state.Length();
  const double before = prevTime / length, now = time / length;
  if (now < exitTime) return false;
  // Shifting both times by the exit time makes the floor step up exactly when it is passed. With
  // an exit time of 0.75, going from 1.7 to 1.8 compares floor(1.05) = 1 with floor(0.95) = 0 and
  // holds; going on from 1.8 to 1.9 compares 1 with 1 and does not. An exit time of 1 or more
  // skips this test and holds from then on, even on a looping state.
  if (state.Loops() && exitTime < 1) return std::floor(now - exitTime) > std::floor(before - exitTime);
  return true;
}

// Visits each event time of the clip in [from, to), once for each loop the
// pass went over, within the last Clip::kMaxPassesPerUpdate loops, until a
// visit returns false (then false).
template <class Visit>
bool VisitDueEvents(const Clip& clip, double from, double to, Visit&& visit) {
  // The huge length puts all times of a clip that does not loop into loop 0, so its events are
  // visited in one round.
  const double length = clip.loop ? clip.length : 1e300;
  const double lastLoop = clip.loop ? std::floor(to / length) : 0;
  // The search starts one loop early because an event may sit at the very end of a clip. With
  // length 2 and an event at 2, a pass from 2.0 to 2.1 begins in loop 1, but the event due at 2.0
  // belongs to loop 0.
  const double firstLoop = std::max({0.0, std::floor(from / length) - 1, lastLoop - (Clip::kMaxPassesPerUpdate - 1)});
  for (double k = firstLoop; k <= lastLoop; ++k) {
    const double base = clip.loop ? k * clip.length : 0;
    for (const ClipEvent& e : clip.events) {
      const double at = base + e.time;
      // The range is half open, so that an event exactly where one pass ends and the next begins
      // is called once, by the later pass.
      if (at >= from && at < to && !visit(e)) return false;
    }
  }
  return true;
}

// Whether a pass calls any of the clip's events.
bool EventDue(const Clip& clip, double from, double to) {
  // The visit stops at the first event it is given, so a false result means that one was due.
  return !VisitDueEvents(clip, from, to, [](const ClipEvent&) { return false; });
}

}  // namespace

// ---- loading and life cycle ----

ControllerPath& ControllerPath::operator=(std::string path) {
  path_ = std::move(path);
  owner_.PathChanged();
  return *this;
}

// Nothing loads here. The flag is read by Advance, and slow marks the record as needing Advance
// rather than AdvanceAlone, which never looks at the path.
void AnimationController::PathChanged() {
  pathChanged_ = true;
  Hot(0).slow = 1;
}

bool AnimationController::EnsureLoaded() {
  pathChanged_ = false;
  // A failed load is remembered as well: the same path gives the same answer without another try
  // until a different path is set.
  if (loadTried_ && loadedPath_ == controller.str()) return asset_ != nullptr;
  loadTried_ = true;
  loadedPath_ = controller.str();
  asset_ = controller.empty() ? nullptr : AnimationLibrary::Controller(controller);
  const size_t layers = asset_ ? asset_->layers.size() : 0;
  layers_.assign(layers, LayerRun());
  // The owner is read before the records are wiped and put back into a listed one, since
  // AdvanceAlone finds its controller through it.
  AnimationController* owner = Hot(0).owner;
  // One record stays even without layers, because PathChanged and SyncRecord use Hot(0) without
  // checking for any.
  parked_.assign(std::max<size_t>(1, layers), LayerRecord());
  if (systemSlot_ >= 0) {
    Hot(0) = LayerRecord();
    Hot(0).owner = owner;
  }
  // An event being called still reads its receivers: they go when it returns.
  if (firing_ > 0) receiversStale_ = true;
  else receivers_.clear();
  pose_.Reset(asset_ ? asset_->bindings.size() : 0);
  needsResolve_ = true;
  ResetPlayback();
  return asset_ != nullptr;
}

void AnimationController::ResetPlayback() {
  if (!asset_) {
    params_.clear();
    return;
  }
  params_ = asset_->defaults;
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerRun& run = layers_[i];
    // Two things outlive the reset: a request made before enabling, which ApplyPending still has
    // to start, and the generation, which must grow so that an event pass under way sees that its
    // state was replaced.
    const PendingPlay pending = run.pending;
    const uint32_t generation = run.generation + 1;
    run = LayerRun();
    run.pending = pending;
    run.generation = generation;
    LayerRecord& hot = Hot(int(i));
    hot.state = asset_->layers[i].defaultState;
    hot.time = 0;
  }
  SyncRecord();
}

// Works out the cached part of the first record from its state: definition, speed, frame target
// and slow. State and time are left as they are.
void AnimationController::SyncRecord() {
  LayerRecord& r = Hot(0);
  const bool playing = asset_ && !layers_.empty() && r.state >= 0;
  r.def = playing ? &asset_->layers[0].states[size_t(r.state)] : nullptr;
  FindFrameTarget(r);
  if (!r.def) {
    // With no definition AdvanceAlone would have nothing to read, so the record must not count as
    // one it can handle.
    r.slow = 1;
    return;
  }
  const StateDef& state = *r.def;
  const LayerDef& layer = asset_->layers[0];
  r.speed = SpeedOf(state);
  const Clip* clip = state.clip.get();
  // AdvanceAlone only moves time, shows frames and calls events. Anything beyond that sets slow:
  // several layers, a cross-fade, transitions to test, tracks to write, or bindings or a path
  // still to be dealt with.
  r.slow = layers_.size() != 1 || layers_[0].blending || needsResolve_ || pathChanged_ || !layer.anyState.empty() ||
           !state.transitions.empty() || (clip && !clip->tracks.empty()) || (state.framesBinding >= 0 && !clip);
}

void AnimationController::FindFrameTarget(LayerRecord& r) {
  // Forgetting the frame last shown makes AdvanceAlone write the next one even if it is the same.
  r.shown = nullptr;
  r.frameTarget = nullptr;
  r.setFrame = nullptr;
  if (r.def && r.def->framesBinding >= 0) r.frameTarget = pose_.FrameTarget(size_t(r.def->framesBinding), r.setFrame);
}

// Runs after the reset, so a pending cross-fade starts from the default state. A path change
// before enabling drops the request with the old layers, so the stored index always belongs to the
// loaded asset.
void AnimationController::ApplyPending() {
  for (size_t i = 0; i < layers_.size(); ++i) {
    PendingPlay& p = layers_[i].pending;
    if (!p.set) continue;
    p.set = false;
    StartState(int(i), p.state, p.seconds, p.normalizedTime);
  }
}

// A listed record points back at this controller, so it has to leave the system before the
// controller goes.
AnimationController::~AnimationController() { AnimationSystem::Unlist(*this); }

void AnimationController::OnCreate() { EnsureLoaded(); }

void AnimationController::OnEnable() {
  EnsureLoaded();
  ResetPlayback();
  ApplyPending();
  needsResolve_ = true;
  if (systemSlot_ < 0) {
    // The reset wrote to parked_[0], so the new record is filled from there. The owner is set
    // after the copy, which would otherwise overwrite it.
    LayerRecord& r = *AnimationSystem::Enlist(*this);
    r = parked_[0];
    r.owner = this;
  }
  // needsResolve_ was set after the earlier syncs, so slow is worked out again and the first frame
  // is marked for Advance, which resolves the bindings.
  SyncRecord();
}

// The first layer's record comes back to us while we do not run.
void AnimationController::OnDisable() {
  if (systemSlot_ < 0) return;
  // Copied before unlisting, while Hot(0) still refers to the system's record. State and time can
  // then still be asked for while disabled.
  parked_[0] = Hot(0);
  parked_[0].owner = nullptr;
  AnimationSystem::Unlist(*this);
}

// ---- parameters ----

const std::vector<ParamInfo>& AnimationController::Parameters() const {
  // A static empty list gives the returned reference something lasting to refer to when no asset
  // is loaded.
  static const std::vector<ParamInfo> kNone;
  return asset_ ? asset_->parameters : kNone;
}

// Unlike Find, this asks without a warning when the name or type does not match.
bool AnimationController::HasParameter(std::string_view name, ParamType type) const {
  if (!asset_) return false;
  const int i = asset_->FindParameter(name);
  return i >= 0 && asset_->parameters[size_t(i)].type == type;
}

const ParamValue* AnimationController::Find(std::string_view name, ParamType type) const {
  const int i = asset_ ? asset_->FindParameter(name) : -1;
  // Values are stored in the order of the asset's parameters, so one index serves both lists.
  if (i >= 0 && asset_->parameters[size_t(i)].type == type && size_t(i) < params_.size()) return &params_[size_t(i)];
  // The cast below relies on both enums numbering the parameter types alike.
  static_assert(int(WarnAbout::Trigger) == int(ParamType::Trigger), "parameter warnings are named by type");
  if (FirstWarning(WarnAbout(int(type)), name))
    Log::Warning("animation: '" + Name() + "' has no " + TypeWord(type) + " parameter '" + std::string(name) +
                     "' (controller '" + controller.str() + "')",
                 &Object());
  return nullptr;
}

// Loading comes first, so a value set right after a new path goes to the new asset's parameters
// and is not wiped by a later load. The getters use the const overload, which does not load and
// still reads the previous asset.
ParamValue* AnimationController::Find(std::string_view name, ParamType type) {
  EnsureLoaded();
  return const_cast<ParamValue*>(static_cast<const AnimationController*>(this)->Find(name, type));
}

void AnimationController::SetBool(std::string_view name, bool value) {
  ParamValue* p = Find(name, ParamType::Bool);
  // Setting the value it already has changes nothing and leaves no trace record.
  if (!p || p->b == value) return;
  p->b = value;
  Trace::Record("param", {{"object", Name()}, {"name", name}, {"value", value}});
}

void AnimationController::SetFloat(std::string_view name, float value) {
  ParamValue* p = Find(name, ParamType::Float);
  if (!p) return;
  p->f = value;
  // The first layer's record keeps its speed with the parameter applied.
  LayerRecord& first = Hot(0);
  // Recomputed whichever parameter was set. Other layers need no such step, as Step asks SpeedOf
  // each time.
  if (first.def && first.def->speedParameter >= 0) first.speed = SpeedOf(*first.def);
}

void AnimationController::SetInteger(std::string_view name, int value) {
  ParamValue* p = Find(name, ParamType::Int);
  if (!p || p->i == value) return;
  p->i = value;
  Trace::Record("param", {{"object", Name()}, {"name", name}, {"value", value}});
}

void AnimationController::SetTrigger(std::string_view name) {
  ParamValue* p = Find(name, ParamType::Trigger);
  if (!p) return;
  // Setting a trigger again before a transition takes it has no further effect: calls are not
  // counted.
  p->b = true;
  Trace::Record("param", {{"object", Name()}, {"name", name}, {"value", true}});
}

void AnimationController::ResetTrigger(std::string_view name) {
  if (ParamValue* p = Find(name, ParamType::Trigger)) p->b = false;
}

// A trigger reads as a bool: set until a transition takes it.
bool AnimationController::GetBool(std::string_view name) const {
  const ParamType type = HasParameter(name, ParamType::Trigger) ? ParamType::Trigger : ParamType::Bool;
  const ParamValue* p = Find(name, type);
  return p && p->b;
}

float AnimationController::GetFloat(std::string_view name) const {
  const ParamValue* p = Find(name, ParamType::Float);
  return p ? p->f : 0;
}

int AnimationController::GetInteger(std::string_view name) const {
  const ParamValue* p = Find(name, ParamType::Int);
  return p ? p->i : 0;
}

// Each mistake is told once per controller: game code may repeat it every frame.
bool AnimationController::FirstWarning(WarnAbout about, std::string_view name) const {
  // A mistake is told apart by both kind and name, so asking for one missing name as a float and
  // as an int warns twice.
  for (const auto& w : warned_)
    if (w.about == about && w.name == name) return false;
  warned_.push_back({about, std::string(name)});
  return true;
}

// ---- states ----

StateInfo AnimationController::CurrentState(int layer) const {
  StateInfo info;
  if (!asset_ || layer < 0 || size_t(layer) >= layers_.size()) return info;
  const LayerRecord& hot = Hot(layer);
  if (hot.state < 0) return info;
  const StateDef& state = asset_->layers[size_t(layer)].states[size_t(hot.state)];
  info.name = state.name;
  // Not wrapped: 3 seconds into a 2 second loop reads as 1.5.
  info.normalizedTime = float(hot.time / state.Length());
  info.clip = state.clip.get();
  info.length = float(state.Length());
  info.loop = state.Loops();
  return info;
}

void AnimationController::CurrentClips(std::vector<ClipWeight>& out, int layer) const {
  out.clear();
  if (!asset_ || layer < 0 || size_t(layer) >= layers_.size()) return;
  const LayerRun& run = layers_[size_t(layer)];
  const int current = Hot(layer).state;
  const LayerDef& def = asset_->layers[size_t(layer)];
  // A fade of 0.4 seconds that has run for 0.1 gives the current clip 0.25 and the source 0.75.
  // The duration is above zero here, since StartState blends only for a positive one. States
  // without a clip are left out, so the weights can add up to less than 1.
  const float w = run.blending ? std::min(1.0f, run.blendElapsed / run.blendDuration) : 1.0f;
  if (current >= 0 && def.states[size_t(current)].clip) out.push_back({def.states[size_t(current)].clip.get(), w});
  if (run.blending && def.states[size_t(run.source.state)].clip)
    out.push_back({def.states[size_t(run.source.state)].clip.get(), 1 - w});
}

bool AnimationController::IsInTransition(int layer) const {
  return layer >= 0 && size_t(layer) < layers_.size() && layers_[size_t(layer)].blending;
}

bool AnimationController::HasState(std::string_view state, int layer) const {
  return asset_ && layer >= 0 && size_t(layer) < asset_->layers.size() &&
         asset_->layers[size_t(layer)].FindState(state) >= 0;
}

int AnimationController::LayerCount() const { return asset_ ? int(asset_->layers.size()) : 0; }

void AnimationController::Play(std::string_view state, int layer, float normalizedTime) {
  Request(state, 0, layer, normalizedTime, "play");
}

void AnimationController::CrossFade(std::string_view state, float transitionSeconds, int layer,
                                    float normalizedTime) {
  Request(state, transitionSeconds, layer, normalizedTime, "cross-fade to");
}

void AnimationController::Request(std::string_view state, float seconds, int layer, float normalizedTime,
                                  const char* verb) {
  auto refuse = [&](WarnAbout about, std::string_view key, const std::string& why) {
    if (FirstWarning(about, key))
      Log::Warning("animation: '" + Name() + "' cannot " + verb + " '" + std::string(state) + "': " + why, &Object());
  };
  // Loading comes before the layer and state checks, so a name is looked up in the asset of the
  // path set last.
  if (!EnsureLoaded()) return refuse(WarnAbout::NoController, "", "no controller is loaded");
  if (layer < 0 || size_t(layer) >= layers_.size())
    return refuse(WarnAbout::Layer, std::to_string(layer), "no layer " + std::to_string(layer));
  const int index = asset_->layers[size_t(layer)].FindState(state);
  if (index < 0) return refuse(WarnAbout::State, state, "controller '" + controller.str() + "' has no such state");
  // Not running yet: the reset that comes with enabling must not undo this.
  if (!ActiveAndEnabled()) layers_[size_t(layer)].pending = {true, index, seconds, normalizedTime};
  // Started at once even when not running, so that CurrentState answers with the requested state
  // before enabling.
  StartState(layer, index, seconds, normalizedTime);
}

void AnimationController::StartState(int layer, int state, float seconds, float normalizedTime) {
  LayerRun& run = layers_[size_t(layer)];
  LayerRecord& hot = Hot(layer);
  const StateDef& def = asset_->layers[size_t(layer)].states[size_t(state)];
  const double start = StartFraction(normalizedTime, def) * def.Length();
  // This is how FirePass learns that an event's receiver replaced the state whose events it is
  // calling.
  ++run.generation;
  // A fade needs a state to fade from; without one the new state starts at full weight.
  if (seconds > 0 && hot.state >= 0) {
    // Fade out of whichever side shows more now.
    const bool sourceShowsMore = run.blending && run.blendElapsed < 0.5f * run.blendDuration;
    // Suppose A fades to B over 0.4 seconds and C is asked for. At 0.1 seconds A shows more and
    // stays the source; at 0.3 seconds B becomes the source. Only two states are ever mixed, so
    // the weaker one is dropped.
    if (!sourceShowsMore) run.source = {hot.state, hot.time, run.prevTime};
    run.blending = true;
    run.blendElapsed = 0;
    run.blendDuration = seconds;
  } else {
    run.blending = false;
  }
  hot.state = state;
  hot.time = start;
  // Starting both times at the same point keeps a start offset from counting as time passed, which
  // could trip exit times before it.
  run.prevTime = start;
  if (layer == 0) SyncRecord();
}

// ---- one frame ----

void AnimationController::Advance(float delta) {
  // A controller path set after the component started takes effect here.
  if (pathChanged_) EnsureLoaded();
  if (!asset_) return;
  // Resolving waits until here, so loading and enabling only set the flag and repeated changes
  // cost one resolve.
  if (needsResolve_) {
    pose_.Resolve(*asset_, Object(), controller);
    needsResolve_ = false;
  }
  const int layers = int(layers_.size());
  for (int i = 0; i < layers; ++i) AdvanceLayer(i, delta);
  // The pose reached before a transition lands first, so that a clip's last
  // values stay on what the next state does not drive.
  for (int i = 0; i < layers; ++i) Pose(i);
  bool switched = false;
  // The call stands before the or, so every layer is tested even after an earlier one has
  // switched.
  for (int i = 0; i < layers; ++i) switched = TakeTransition(i) || switched;
  // All layers are written again, not just the switched one, to keep later layers landing on top
  // of earlier ones.
  if (switched)
    for (int i = 0; i < layers; ++i) Pose(i);
  // Done before any receiver runs, since one may disable or reload the controller. Play and
  // CrossFade called from there sync the record themselves.
  SyncRecord();
  // A false result also skips the events of later layers, because the call may have rebuilt the
  // layers being counted here.
  for (int i = 0; i < layers; ++i)
    if (!FireEvents(i)) return;
}

// Needs a record whose def is set. It stays within the record and the clip, and reaches into the
// controller only when an event is due.
bool AnimationController::AdvanceAlone(LayerRecord& r, float delta) {
  const double from = r.time;
  r.time += double(delta) * r.speed;
  const Clip* clip = r.def->clip.get();
  if (!clip) return false;
  if (r.frameTarget) {
    const FrameValue* frame = clip->FrameAt(clip->LocalTime(r.time));
    // Comparing addresses is enough to tell a new frame, so the target is written only when the
    // frame changes.
    if (frame != r.shown) {
      r.shown = frame;
      r.setFrame(*r.frameTarget, *frame);
    }
  }
  // Time that stood still or ran backwards calls no events.
  if (clip->events.empty() || r.time <= from || !EventDue(*clip, from, r.time)) return false;
  AnimationController& c = *r.owner;
  // Not kept up on other frames of this path, which does no harm: Step overwrites it before exit
  // times are tested.
  c.layers_[0].prevTime = from;
  // The record is not used after this call, as a receiver may disable the controller and so take
  // the record out of the system.
  c.FirePass(0, *clip, from, r.time, c.layers_[0].generation);
  return true;
}

double AnimationController::SpeedOf(const StateDef& state) const {
  // The parameter scales the state's own speed: 2 with a parameter of 0.5 plays at 1. A negative
  // product runs time backwards.
  const double multiplier = state.speedParameter >= 0 ? params_[size_t(state.speedParameter)].f : 1.0;
  return double(state.speed) * multiplier;
}

void AnimationController::Step(LayerRun& run, Playback& playback, const LayerDef& def, float delta) {
  playback.prevTime = playback.time;
  playback.time += double(delta) * SpeedOf(def.states[size_t(playback.state)]);
  // There is room for two passes, the source's and the current state's, so AdvanceLayer has to
  // reset the count before each round.
  run.passes[run.passCount++] = {playback.state, playback.prevTime, playback.time};
}

void AnimationController::AdvanceLayer(int layer, float delta) {
  LayerRun& run = layers_[size_t(layer)];
  LayerRecord& hot = Hot(layer);
  const LayerDef& def = asset_->layers[size_t(layer)];
  // Reset even when no state plays, so that FireEvents does not repeat old passes.
  run.passCount = 0;
  if (hot.state < 0) return;
  if (run.blending) {
    // The source goes first, so its events are called before those of the state faded to. Its pass
    // counts even on the frame that ends the fade.
    Step(run, run.source, def, delta);
    run.blendElapsed += delta;
    // Ending the fade here lets TakeTransition test transitions within the same frame.
    if (run.blendElapsed >= run.blendDuration) run.blending = false;
  }
  Playback current{hot.state, hot.time, run.prevTime};
  Step(run, current, def, delta);
  hot.time = current.time;
  run.prevTime = current.prevTime;
}

// A running cross-fade finishes before the next transition is tested.
bool AnimationController::TakeTransition(int layer) {
  const LayerRun& run = layers_[size_t(layer)];
  const int current = Hot(layer).state;
  const LayerDef& def = asset_->layers[size_t(layer)];
  if (run.blending || current < 0) return false;
  // Transitions from any state come before the state's own, and the first ready one in list order
  // wins. A layer takes at most one per frame.
  for (const Transition& t : def.anyState) {
    // Without this a condition that stays true would restart the state on every frame.
    if (t.target == current && !t.toSelf) continue;
    if (Ready(t, layer, def)) {
      Take(layer, t);
      return true;
    }
  }
  for (const Transition& t : def.states[size_t(current)].transitions) {
    if (Ready(t, layer, def)) {
      Take(layer, t);
      return true;
    }
  }
  return false;
}

bool AnimationController::Ready(const Transition& t, int layer, const LayerDef& def) const {
  for (const Condition& c : t.conditions)
    if (!Holds(c)) return false;
  // A transition with neither conditions nor an exit time is ready at once.
  if (!t.hasExitTime) return true;
  const LayerRecord& hot = Hot(layer);
  return ExitReached(t.exitTime, layers_[size_t(layer)].prevTime, hot.time, def.states[size_t(hot.state)]);
}

bool AnimationController::Holds(const Condition& c) const {
  const ParamValue& p = params_[size_t(c.parameter)];
  const bool isInt = asset_->parameters[size_t(c.parameter)].type == ParamType::Int;
  const double value = isInt ? double(p.i) : double(p.f);
  // An int parameter compares with the threshold cut to a whole number: with 2.7, Greater already
  // holds at 3 and Equals holds at 2.
  const double threshold = isInt ? double(int(c.threshold)) : double(c.threshold);
  switch (c.test) {
    case Condition::Test::IsTrue: return p.b;
    case Condition::Test::IsFalse: return !p.b;
    case Condition::Test::Greater: return value > threshold;
    case Condition::Test::Less: return value < threshold;
    case Condition::Test::Equals: return value == threshold;
    case Condition::Test::NotEquals: return value != threshold;
  }
  return false;
}

void AnimationController::Take(int layer, const Transition& t) {
  // Triggers are used up only when the transition is taken, so one set early waits for the exit
  // time. Layers share the parameters, so a trigger taken by one layer is no longer set for those
  // tested after it.
  for (const Condition& c : t.conditions)
    if (asset_->parameters[size_t(c.parameter)].type == ParamType::Trigger) params_[size_t(c.parameter)].b = false;
  StartState(layer, t.target, t.duration, t.offset);
}

// ---- writing the pose ----

void AnimationController::Pose(int layer) {
  const LayerRun& run = layers_[size_t(layer)];
  const LayerDef& def = asset_->layers[size_t(layer)];
  const int state = Hot(layer).state;
  const double time = Hot(layer).time;
  if (state < 0) return;
  // The first layer is written at full weight whatever its definition says.
  const float layerWeight = layer == 0 ? 1.0f : def.weight;
  const StateDef& current = def.states[size_t(state)];
  // Without a cross-fade the pose needs no mixing: it is written at once.
  if (!run.blending) return pose_.WriteDirect(*asset_, current, time, layerWeight);
  // Begin, both Accumulate calls and Write belong together: the two sides are gathered with
  // weights adding up to 1 before anything is written.
  pose_.Begin();
  const float w = std::min(1.0f, run.blendElapsed / run.blendDuration);
  pose_.Accumulate(current, time, w);
  pose_.Accumulate(def.states[size_t(run.source.state)], run.source.time, 1 - w);
  pose_.Write(*asset_, layerWeight);
}

// ---- events ----

bool AnimationController::FireEvents(int layer) {
  // Read after transitions were taken, so one taken this frame does not cut off the events of the
  // state it left. Only a change made by a receiver does.
  const uint32_t generation = layers_[size_t(layer)].generation;
  const int passes = layers_[size_t(layer)].passCount;
  const LayerDef& def = asset_->layers[size_t(layer)];
  for (int i = 0; i < passes; ++i) {
    // Copied, since a receiver may cause the layers to be rebuilt while the pass is in use.
    const Pass pass = layers_[size_t(layer)].passes[i];
    const Clip* clip = def.states[size_t(pass.state)].clip.get();
    if (!clip || clip->events.empty() || pass.to <= pass.from) continue;
    if (!FirePass(layer, *clip, pass.from, pass.to, generation)) return false;
  }
  return true;
}

// Every event time in [from, to) fires, once for each loop the time passed
// over, within the last Clip::kMaxPassesPerUpdate loops. Stops when a call replaced the state, or disabled or reloaded us.
bool AnimationController::FirePass(int layer, const Clip& clip, double from, double to, uint32_t generation) {
  // The generation alone is not enough, because a reload builds new layers and counts afresh.
  const ControllerAsset* asset = asset_.get();
  return VisitDueEvents(clip, from, to, [&](const ClipEvent& e) {
    ++firing_;
    Object().GetWorld().SendMessage(Object(), e.operation, e.argument, ReceiversFor(clip, size_t(&e - clip.events.data())));
    // Receivers are dropped only when the outermost call has returned: SendMessage still holds a
    // reference into the list, and calls can nest.
    if (--firing_ == 0 && receiversStale_) {
      receiversStale_ = false;
      receivers_.clear();
    }
    // The asset is compared before the layer is indexed, as a reloaded controller may have fewer
    // layers.
    return ActiveAndEnabled() && asset_.get() == asset && layers_[size_t(layer)].generation == generation;
  });
}

MessageReceivers& AnimationController::ReceiversFor(const Clip& clip, size_t event) {
  for (ClipReceivers& r : receivers_)
    if (r.clip == &clip) return r.events[event];
  // An entry gets a slot for each event of the clip at its first call. Growing the list moves the
  // inner vectors without moving their elements, so references handed out earlier stay valid.
  receivers_.push_back({&clip, std::vector<MessageReceivers>(clip.events.size())});
  return receivers_.back().events[event];
}

void AnimationController::Bind(TypeBuilder<AnimationController>& type) {
  // FieldCodec<ControllerPath> reads the path through its assignment, so a path from data marks
  // the controller for loading just as one set in code does.
  NL_FIELD(type, controller);
  NL_OP(type, SetTrigger);
  NL_OP(type, ResetTrigger);
}

}  // namespace eng
