#pragma once
// The base of every component. A component belongs to one scene object and
// gets these hooks, in this order over its life:
//   OnCreate   once, when its object is first active in the scene (inside the
//              clone, activate or add call that made it so; parents before children)
//   OnEnable   right after OnCreate, and every time it becomes enabled and active again
//   OnStart    once, in the first-frame step of the next frame, before its first
//              OnPhysicsStep and OnUpdate
//   OnPhysicsStep, OnUpdate, contact hooks   while enabled and active
//   OnDisable  when disabled, deactivated or destroyed (children before parents)
//   OnDestroy  once, when destroyed, after OnDisable
// Hooks are public so that the engine can tell which ones a type overrides.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/time/SequenceId.h"

namespace eng {

class SceneObject;
class Transform;
class TypeInfo;
template <class T>
class TypeBuilder;
class Collider;
class Sequence;
struct OpArg;

// Bits of the hooks a component type overrides; the engine dispatches only those.
enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookPhysicsStep = 1u << 1,
  kHookStart = 1u << 2,
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerBegin(Collider& /*other*/) {}
  virtual void OnTriggerContinue(Collider& /*other*/) {}
  virtual void OnTriggerEnd(Collider& /*other*/) {}
  virtual void OnCollisionBegin(Collider& /*other*/) {}
  virtual void OnCollisionContinue(Collider& /*other*/) {}
  virtual void OnCollisionEnd(Collider& /*other*/) {}
  // The pictures (asset paths) it may put by code on an object's sprite
  // renderer or UI image, each with that object: a scene loaded in the
  // background makes them before they show.
  virtual void PicturesItShows(std::vector<std::pair<const SceneObject*, std::string>>& /*out*/) const {}

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;  // the object's name
  const TypeInfo* Type() const { return type_; }
  std::string TypeName() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, its object active in the scene, and not destroyed.
  bool ActiveAndEnabled() const { return live_; }
  bool Destroyed() const { return destroyed_; }
  HandleId Handle() const { return handle_; }

  // Components of the same object and its family.
  template <class T> T* Get() const;
  template <class T> T* GetInChildren(bool includeInactive = false) const;
  template <class T> T* GetInParent() const;

  // Timed sequences owned by this component. A new sequence runs at once up to
  // its first wait; all stop when the object is deactivated or destroyed.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Delayed calls of this component's operations by name (scaled time).
  void CallLater(std::string_view operation, float delaySeconds);
  void CallLater(std::string_view operation, float delaySeconds, const OpArg& arg);
  void CancelAllCalls();
  uint32_t CallEpoch() const { return callEpoch_; }

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  HandleId handle_;
  uint32_t hooks_ = 0;
  uint32_t callEpoch_ = 1;
  int updateSlot_ = -1;
  int physicsSlot_ = -1;
  int startSlot_ = -1;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
};

}  // namespace eng
