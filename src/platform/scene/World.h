#pragma once
// The live scene objects and their life cycle: creation, cloning, activation,
// destruction at once for the game and in memory at the end of the frame,
// scenes and objects kept across them, lookups, and the per-frame dispatch of
// component hooks in the frame order (see Engine.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace eng {

class Scheduler;
struct DelayedCall;

// The template trees a world has built, by asset path (see SceneLoader).
struct TemplateCache {
  std::unordered_map<std::string, ObjectRef> built;
  std::vector<std::string> building;  // paths being built, innermost last
  // While set, every template found is noted here once (a scene's build
  // notes the templates it uses).
  std::vector<ObjectRef>* used = nullptr;
};

// Scene ids with a fixed meaning; loaded scenes get ids from kFirstLoadedScene on.
constexpr uint32_t kSceneNone = 0;        // objects still being built
constexpr uint32_t kScenePersistent = 1;  // objects kept across scene loads
constexpr uint32_t kSceneTemplates = 2;   // template trees: never active, only cloned
constexpr uint32_t kFirstLoadedScene = 3;

// The fixed suffix of our clones' names.
inline constexpr std::string_view kCloneSuffix = " (copy)";

struct OpInfo;

// Which components of one object answer one operation (see World::SendMessage).
struct MessageReceivers {
  struct Receiver {
    uint32_t index;  // among the object's components
    const OpInfo* op;
  };
  std::vector<Receiver> receivers;
  uint32_t changes = 0;  // the object's ComponentChanges() when found
  bool found = false;
};

class World {
 public:
  explicit World(Scheduler& scheduler);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine; a world is current from its making
  // until it goes, or until the engine that owns it makes another one current.
  static World& Current();
  static bool HasCurrent();
  static void MakeCurrent(World* world);

  // An empty object, in the parent's scene or else in the given (default: active) scene.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, uint32_t sceneId = UINT32_MAX);
  // A fresh copy of a live object or a template tree, with the registered field
  // values; references inside the tree point into the copy. Creation and enable
  // hooks run inside this call, once the whole copy exists.
  SceneObject* Clone(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* Clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                     SceneObject* parent = nullptr);
  void Destroy(SceneObject* object);
  void Destroy(SceneObject* object, float delaySeconds);
  void Destroy(Component* component);
  void KeepAcrossLoads(SceneObject* object);

  // Lookups among active objects of the running scenes.
  SceneObject* FindByTag(std::string_view tag) const;
  void FindAllByTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  SceneObject* FindByName(std::string_view name) const;
  template <class T> T* FindComponent() const;
  template <class T> void FindComponents(std::vector<T*>& out) const;
  // Walks every object of the running scenes, active or not.
  template <class F> void ForEachObject(F&& visit, bool includeInactive = false) const;

  // Scenes: a new scene is dormant (no hooks, not found) until it becomes active.
  uint32_t CreateScene(std::string name);
  void SetActiveScene(uint32_t sceneId);
  void UnloadScene(uint32_t sceneId);
  uint32_t ActiveScene() const { return activeScene_; }
  const std::string& SceneName(uint32_t sceneId) const;
  size_t CountObjects(uint32_t sceneId) const;
  // Moves whenever an object or component is made, destroyed or moved in the
  // tree, or the active scene changes: a walker that keeps what it found in
  // the tree looks again only when this has moved.
  uint64_t TreeChanges() const { return treeChanges_; }
  bool SceneRuns(uint32_t sceneId) const { return sceneId == activeScene_ || sceneId == kScenePersistent; }

  // Calls an operation by name on every component of an object that has it;
  // a name no component answers is an error in the log. Returns how many answered.
  int SendMessage(SceneObject& object, std::string_view operation, const struct OpArg& arg);
  int SendMessage(SceneObject& object, std::string_view operation);
  // The same, for a caller that sends one operation to one object often: the
  // answering components are found again only after the object's components changed.
  int SendMessage(SceneObject& object, std::string_view operation, const struct OpArg& arg, MessageReceivers& cache);

  // Frame steps, called by the engine in order.
  void RunStarts();
  void RunPhysicsHooks();
  void RunUpdates();
  void CollectGarbage();

  // Runs a hook of a component; an exception ends only that call and is logged.
  template <class F> void Guarded(Component& c, const char* hook, F&& call);
  static void ReportError(const Component* c, const char* hook, const char* what);

  size_t RootCount() const { return roots_.size(); }
  SceneObject* RootAt(size_t i) const { return roots_[i].get(); }
  Scheduler& GetScheduler() { return scheduler_; }
  TemplateCache& Templates() { return templates_; }

  // Engine internals used by SceneObject.
  void OnComponentAttached(Component& c);
  void OnActiveChanged(SceneObject& o);
  void OnReparented(SceneObject& o, SceneObject* oldParent);
  void SetComponentEnabled(Component& c, bool enabled);
  void RunDelayedCall(const DelayedCall& call);
  std::unique_ptr<SceneObject> Detach(SceneObject& o);
  void Adopt(std::unique_ptr<SceneObject> o, SceneObject* parent);

 private:
  struct SceneRecord {
    uint32_t id;
    std::string name;
  };
  bool ParentChainActive(const SceneObject& o) const;
  void RefreshActive(SceneObject& o);
  void RefreshRootsOf(uint32_t sceneId);
  void ActivateTree(SceneObject& o);
  void DeactivateTree(SceneObject& o);
  void Awaken(Component& c);
  void GoLive(Component& c);
  void LeaveLive(Component& c);
  void StopTimed(Component& c);
  void DestroyTree(SceneObject& o);
  void DestroyComponentNow(Component& c);
  void SetSceneOfTree(SceneObject& o, uint32_t sceneId);
  SceneObject* CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map, bool isRoot);
  void CopyFields(const SceneObject& src, CloneMap& map) const;
  template <class Call> void DispatchAll(std::vector<Component*>& list, const char* hook, Call&& call);
  static void ReportUnanswered(SceneObject& object, std::string_view operation);
  int CallByName(SceneObject& object, std::string_view operation, const struct OpArg& arg, size_t first);
  static void Unlist(std::vector<Component*>& list, int& slot, bool& dirty);
  static void Compact(std::vector<Component*>& list, bool& dirty, int Component::*slot);

  Scheduler& scheduler_;
  TemplateCache templates_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<Component*> updateList_, physicsList_, startList_;
  bool updateDirty_ = false, physicsDirty_ = false, startDirty_ = false;
  std::vector<SceneRecord> scenes_;
  uint32_t nextSceneId_ = kFirstLoadedScene;
  uint32_t activeScene_ = kFirstLoadedScene;
  uint64_t treeChanges_ = 0;
};

// Shorthands for game code, on the current world.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
SceneObject* Clone(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject* Clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                   SceneObject* parent = nullptr);
void Destroy(SceneObject* object);
void Destroy(SceneObject* object, float delaySeconds);
void Destroy(Component* component);
void KeepAcrossLoads(SceneObject* object);
SceneObject* FindByTag(std::string_view tag);
template <class T> T* FindComponent() { return World::Current().FindComponent<T>(); }

// ---- templates ----

template <class F>
void World::Guarded(Component& c, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    ReportError(&c, hook, e.what());
  } catch (...) {
    ReportError(&c, hook, "unknown error");
  }
}

namespace detail {
template <class F> void VisitTree(SceneObject& o, F& visit, bool includeInactive) {
  if (!includeInactive && !o.ActiveInScene()) return;
  visit(o);
  for (size_t i = 0; i < o.ChildCount(); ++i) VisitTree(*o.Child(i), visit, includeInactive);
}
}  // namespace detail

template <class F>
void World::ForEachObject(F&& visit, bool includeInactive) const {
  for (size_t i = 0; i < roots_.size(); ++i) {
    SceneObject& r = *roots_[i];
    if (r.Destroyed() || !SceneRuns(r.SceneId())) continue;
    detail::VisitTree(r, visit, includeInactive);
  }
}

template <class T>
T* World::FindComponent() const {
  T* found = nullptr;
  for (size_t i = 0; i < roots_.size() && !found; ++i) {
    SceneObject& r = *roots_[i];
    if (r.Destroyed() || !SceneRuns(r.SceneId())) continue;
    found = r.GetInChildren<T>(false);
  }
  return found;
}

template <class T>
void World::FindComponents(std::vector<T*>& out) const {
  ForEachObject([&](SceneObject& o) { o.GetAll<T>(out); });
}

}  // namespace eng
