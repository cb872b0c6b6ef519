/*
 * Mixes the values of playing clips and writes them to the scene objects and components they
 * drive. Reset makes one run per binding of the asset, and Resolve then finds the targets and
 * remembers their rest values. For a mix the order is Begin, Accumulate for the states involved,
 * then Write; WriteDirect handles a state playing alone. Both write tracks through WriteOne, which
 * fills missing weight from the rest pose and blends by layer weight over what the target holds.
 */
#include "platform/animation/PoseWriter.h"

#include "platform/animation/ControllerAsset.h"
#include "platform/base/HandleReleases.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

namespace {

void ReadObject(SceneObject& o, ObjectProperty p, float* v) {
  const Vec3& x = p == ObjectProperty::LocalScale ? o.GetTransform().LocalScale() : o.GetTransform().LocalPosition();
  v[0] = x.x, v[1] = x.y, v[2] = x.z;
}

void WriteObject(SceneObject& o, ObjectProperty p, const float* v) {
  if (p == ObjectProperty::LocalPosition) o.GetTransform().SetLocalPosition({v[0], v[1], v[2]});
  else if (p == ObjectProperty::LocalScale) o.GetTransform().SetLocalScale({v[0], v[1], v[2]});
}

// The object's first component of one of the types, in the order given, with its animatable field.
Component* FindTarget(SceneObject& o, const PropertyRef& property, const AnimatableInfo*& field) {
  const TypeRegistry& registry = TypeRegistry::Get();
  for (const std::string& name : property.types) {
    const TypeInfo* wanted = registry.FindByName(name);
    const AnimatableInfo* f = wanted ? wanted->FindAnimatable(property.field) : nullptr;
    // A type name that isn't registered, or whose type lacks the field, is passed over so that the
    // next name gets its turn.
    if (!f) continue;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.ComponentAt(i);
      const TypeInfo* type = registry.Find(typeid(*c));
      if (type && type->IsA(wanted)) {
        field = f;
        return c;
      }
    }
  }
  return nullptr;
}

}  // namespace

void PoseWriter::Reset(size_t bindings) {
  bindings_.assign(bindings, BindingRun());
  touched_.clear();
  touched_.reserve(bindings);
}

void PoseWriter::Begin() {
  ++stamp_;
  touched_.clear();
}

// Clears a run on its first use since Begin, recognised by the stamp, and lists it once in
// touched_, so bindings that nothing drives are not visited. best starts at -1 so that even a
// weight of 0 is taken.
PoseWriter::BindingRun& PoseWriter::Touch(uint16_t binding) {
  BindingRun& r = bindings_[binding];
  if (r.stamp != stamp_) {
    r.stamp = stamp_;
    r.sum[0] = r.sum[1] = r.sum[2] = r.sum[3] = 0;
    r.weight = 0;
    r.best = -1;
    r.frame = nullptr;
    touched_.push_back(binding);
  }
  return r;
}

void PoseWriter::Accumulate(const StateDef& state, double time, float weight, bool frames) {
  const Clip* clip = state.clip.get();
  if (!clip) return;
  const float local = float(clip->LocalTime(time));
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const Track& track = clip->tracks[i];
    BindingRun& r = Touch(state.trackBindings[i]);
    if (track.property.IsActive()) {
      // An on/off value can't be averaged: the heaviest contribution wins, and on a tie the first
      // one accumulated stays.
      if (weight > r.best) {
        r.best = weight;
        r.on = track.channels[0].Evaluate(local) > 0.5f;
      }
      continue;
    }
    for (int c = 0; c < ChannelCount(track.property); ++c) r.sum[c] += weight * track.channels[c].Evaluate(local);
    r.weight += weight;
  }
  if (frames && state.framesBinding >= 0) {
    BindingRun& r = Touch(uint16_t(state.framesBinding));
    if (weight > r.best) {
      r.best = weight;
      r.frame = clip->FrameAt(clip->LocalTime(time));
    }
  }
}

// The raw pointers are kept as long as HandleReleases gives the number last seen; when it changes,
// both handles are asked again. Callers must test the pointers for null afterwards.
void PoseWriter::Refresh(BindingRun& r) {
  const uint64_t releases = HandleReleases();
  if (r.seen == releases) return;
  r.seen = releases;
  r.objectPtr = r.object.Get();
  r.componentPtr = r.component.Get();
}

void PoseWriter::ShowFrame(BindingRun& r, const FrameValue& frame) {
  if (!r.resolved) return;
  Refresh(r);
  if (r.objectPtr && r.componentPtr) r.field->setFrame(*r.componentPtr, frame);
}

void PoseWriter::WriteFrame(const StateDef& state, double time) {
  if (state.framesBinding < 0 || !state.clip) return;
  BindingRun& r = bindings_[size_t(state.framesBinding)];
  const FrameValue* frame = state.clip->FrameAt(state.clip->LocalTime(time));
  ShowFrame(r, frame ? *frame : r.restFrame);
}

Component* PoseWriter::FrameTarget(size_t binding, void (*&setFrame)(Component&, const FrameValue&)) {
  BindingRun& r = bindings_[binding];
  if (!r.resolved) return nullptr;
  Refresh(r);
  if (!r.objectPtr || !r.componentPtr) return nullptr;
  setFrame = r.field->setFrame;
  return r.componentPtr;
}

// A shortcut for one state at weight 1: with distinct bindings a run can be filled and written at
// once, without stamps or touched_. The runs it fills keep their old stamp, so Touch clears them
// after the next Begin.
void PoseWriter::WriteDirect(const ControllerAsset& asset, const StateDef& state, double time, float layerWeight) {
  const Clip* clip = state.clip.get();
  if (!clip) return;
  // Two tracks on one property add up: that takes the mixing path.
  if (state.tracksShareABinding) {
    Begin();
    Accumulate(state, time, 1, false);
    Write(asset, layerWeight);
    if (layerWeight >= 0.5f) WriteFrame(state, time);
    return;
  }
  const size_t tracks = clip->tracks.size();
  const float local = float(clip->LocalTime(time));
  for (size_t i = 0; i < tracks; ++i) {
    const Track& track = clip->tracks[i];
    const uint16_t b = state.trackBindings[i];
    BindingRun& r = bindings_[b];
    r.sum[0] = r.sum[1] = r.sum[2] = r.sum[3] = 0;
    r.frame = nullptr;
    if (track.property.IsActive()) {
      r.weight = 0;
      r.best = 1;
      r.on = track.channels[0].Evaluate(local) > 0.5f;
    } else {
      // Accumulate's arithmetic for a sum of 0 and a weight of 1, so both paths agree even on -0,
      // which becomes +0.
      for (int c = 0; c < ChannelCount(track.property); ++c) r.sum[c] = 0.0f + 1.0f * track.channels[c].Evaluate(local);
      r.weight = 1;
      r.best = -1;
    }
    WriteOne(r, asset.bindings[b], layerWeight);
  }
  if (layerWeight >= 0.5f) WriteFrame(state, time);
}

void PoseWriter::Write(const ControllerAsset& asset, float layerWeight) {
  for (uint16_t b : touched_) WriteOne(bindings_[b], asset.bindings[b], layerWeight);
}

void PoseWriter::WriteOne(BindingRun& r, const BindingDef& def, float layerWeight) {
  if (!r.resolved) return;
  Refresh(r);
  SceneObject* o = r.objectPtr;
  Component* c = r.componentPtr;
  const PropertyRef& property = def.property;
  // A null component is expected for a property of the object itself, where field is null too;
  // with a field set it means the component is gone.
  if (!o || (!c && r.field)) return;
  // Discrete values: the side of a cross-fade that weighs at least half, else the rest pose.
  if (property.IsActive()) {
    const bool on = r.best >= 0.5f ? r.on : r.restActive;
    if (layerWeight >= 0.5f && o->ActiveSelf() != on) o->SetActive(on);
    return;
  }
  if (property.IsFrames()) {
    if (layerWeight >= 0.5f) ShowFrame(r, r.best >= 0.5f && r.frame ? *r.frame : r.restFrame);
    return;
  }
  float v[4];
  // With a value of 10 at weight 0.7 and a rest value of 2, the sum 7 gains 0.3 * 2 and gives 7.6.
  // A total above 1, from tracks sharing a binding, adds no rest.
  const float missing = r.weight < 1 ? 1 - r.weight : 0;
  for (int i = 0; i < 4; ++i) v[i] = r.sum[i] + missing * r.rest[i];
  const int n = ChannelCount(property);
  float* target = c ? r.field->floats(*c) : nullptr;
  if (layerWeight < 1) {
    float now[4] = {0, 0, 0, 0};
    if (target) for (int i = 0; i < n; ++i) now[i] = target[i];
    else ReadObject(*o, property.onObject, now);
    // At layer weight 0.5 over a current value of 4, a mixed 7.6 gives 4 + 3.6 * 0.5 = 5.8. The
    // current value includes what was written before, so the order in which layers are written
    // matters.
    for (int i = 0; i < 4; ++i) v[i] = now[i] + (v[i] - now[i]) * layerWeight;
  }
  if (target) for (int i = 0; i < n; ++i) target[i] = v[i];
  else WriteObject(*o, property.onObject, v);
}

// ---- finding what the tracks drive ----

void PoseWriter::Resolve(const ControllerAsset& asset, SceneObject& object, const std::string& controllerPath) {
  for (size_t i = 0; i < bindings_.size(); ++i) Resolve(bindings_[i], asset.bindings[i], object, controllerPath);
}

// May be called again for the same run: resolved is cleared first and stays false on failure, so
// the writers skip the run. The warning is given once until Reset replaces the run.
void PoseWriter::Resolve(BindingRun& r, const BindingDef& def, SceneObject& root, const std::string& controllerPath) {
  r.resolved = false;
  const PropertyRef& property = def.property;
  SceneObject* o = def.path.empty() ? &root : root.Find(def.path);
  const bool onComponent = property.onObject == ObjectProperty::None;
  const AnimatableInfo* field = nullptr;
  Component* c = o && onComponent ? FindTarget(*o, property, field) : nullptr;
  if (!o || (onComponent && !c)) {
    if (!r.warned) {
      r.warned = true;
      const std::string& name = root.Name();
      const std::string where = def.path.empty() ? "'" + name + "'" : "'" + def.path + "' under '" + name + "'";
      Log::Warning("animation: controller '" + controllerPath + "' animates " + property.name + " of " + where +
                       ", which " + (o ? "has no " + property.what : std::string("does not exist")),
                   &root);
    }
    return;
  }
  r.object = o;
  r.component = c;
  r.field = field;
  r.objectPtr = o;
  r.componentPtr = c;
  r.seen = HandleReleases();
  r.resolved = true;
  // Rest values are taken the first time only; by a later Resolve the target may hold animated
  // values, which must not become the rest pose.
  if (r.restTaken) return;
  r.restTaken = true;
  r.restActive = o->ActiveSelf();
  if (property.IsFrames()) r.restFrame = field->frame(*c);
  else if (c) for (int i = 0; i < ChannelCount(property); ++i) r.rest[i] = field->floats(*c)[i];
  else if (!property.IsActive()) ReadObject(*o, property.onObject, r.rest);
}

}  // namespace eng
