/*
 * Keeps the object tree, owned through unique_ptr lists from roots_ down, and runs component hooks
 * as parts of it become active or leave. Changes of parent, scene or active flag end in
 * RefreshActive, which walks a subtree only when its state differs from activeInScene_. A
 * component passes Awaken and GoLive, waits in startList_ for RunStarts, then sits in the lists
 * its hooks call for until LeaveLive blanks its entries. Destroying runs hooks and releases
 * handles at once but parks the memory until CollectGarbage, so loops can still read pointers they
 * hold.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/OpArg.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Scheduler.h"

namespace eng {

namespace {
World* g_current = nullptr;
}

World::World(Scheduler& scheduler) : scheduler_(scheduler) {
  Log::SetObjectNamer([](const SceneObject* o) { return std::string_view(o->Name()); });
  // The second hook captures this, so the destructor has to clear both. The first may resolve its
  // owner to null, which ReportError accepts.
  scheduler_.SetHooks({[](HandleId owner, const char* what) {
                         auto* c = static_cast<Component*>(HandleTable::Components().Resolve(owner));
                         ReportError(c, "a timed sequence", what);
                       },
                       [this](const DelayedCall& call) { RunDelayedCall(call); }});
  // This id is also the initial activeScene_, so roots made before any scene is loaded are active.
  // The first CreateScene then returns 4.
  scenes_.push_back({kFirstLoadedScene, "Untitled"});
  nextSceneId_ = kFirstLoadedScene + 1;
  g_current = this;
}

World::~World() {
  // Shutting down destroys everything with the usual hooks, newest first.
  while (!roots_.empty()) {
    SceneObject* last = roots_.back().get();
    if (!last->destroyed_) DestroyTree(*last);
    deadObjects_.push_back(std::move(roots_.back()));
    roots_.pop_back();
  }
  CollectGarbage();
  scheduler_.SetHooks({});
  if (g_current == this) g_current = nullptr;
}

World& World::Current() {
  if (!g_current) ThrowMissing("world (no engine is running)");
  return *g_current;
}
bool World::HasCurrent() { return g_current != nullptr; }

// A call with an op goes to a component, one without destroys an object. Handles are resolved only
// now, so a target already gone makes the call do nothing.
void World::RunDelayedCall(const DelayedCall& call) {
  if (call.op) {
    auto* target = static_cast<Component*>(HandleTable::Components().Resolve(call.target));
    if (!target || target->Destroyed() || target->CallEpoch() != call.epoch) return;
    Guarded(*target, call.op->name.c_str(), [&] { call.op->call(*target, call.arg); });
  } else if (auto* object = static_cast<SceneObject*>(HandleTable::Objects().Resolve(call.object))) {
    Destroy(object);
  }
}
void World::MakeCurrent(World* world) { g_current = world; }

// ---- creation ----

SceneObject* World::CreateObject(std::string name, SceneObject* parent, uint32_t sceneId) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = owned.get();
  ++treeChanges_;
  // A destroyed parent counts as none, and the object becomes a root. Under a live parent the
  // sceneId argument is ignored.
  if (parent && !parent->destroyed_) {
    o->sceneId_ = parent->sceneId_;
    o->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    o->activeInScene_ = parent->activeInScene_;
  } else {
    o->sceneId_ = sceneId == UINT32_MAX ? activeScene_ : sceneId;
    roots_.push_back(std::move(owned));
    o->activeInScene_ = SceneRuns(o->sceneId_);
  }
  return o;
}

SceneObject* World::Clone(const SceneObject& original, SceneObject* parent) {
  return Clone(original, original.GetTransform().Position(), original.GetTransform().Rotation(), parent);
}

SceneObject* World::Clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                          SceneObject* parent) {
  if (original.destroyed_) {
    Log::Error("cannot clone '" + original.Name() + "': it was destroyed");
    return nullptr;
  }
  // Build the whole copy dormant, with its field values, then let it enter the
  // scene: creation and enable hooks see a complete tree.
  CloneMap map;
  SceneObject* copy = CloneTree(original, nullptr, map, true);
  // A second pass, because a field may refer to something CloneTree reached later; the map must be
  // complete before references are translated.
  CopyFields(original, map);
  if (parent && !parent->destroyed_) {
    auto owned = Detach(*copy);
    Adopt(std::move(owned), parent);
  } else {
    SetSceneOfTree(*copy, activeScene_);
  }
  // Set after the copy has its final parent, and before RefreshActive so that OnCreate already
  // sees the placement.
  copy->transform_.SetPosition(position);
  copy->transform_.SetRotation(rotation);
  RefreshActive(*copy);
  return copy;
}

SceneObject* World::CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map, bool isRoot) {
  std::string name = isRoot ? src.name_ + std::string(kCloneSuffix) : src.name_;
  SceneObject* o = CreateObject(std::move(name), parent, kSceneNone);
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  o->activeInScene_ = false;
  o->transform_.SetLocalPosition(src.transform_.LocalPosition());
  o->transform_.SetLocalRotation(src.transform_.LocalRotation());
  o->transform_.SetLocalScale(src.transform_.LocalScale());
  map.Add(&src, o);
  for (auto& c : src.components_) {
    if (c->destroyed_) continue;
    const TypeInfo* type = c->type_;
    // Such a component is left out of both the copy and the map; the rest of the clone goes on.
    if (!type || !type->CanCreate()) {
      Log::Error("cannot clone component " + c->TypeName() + " of '" + src.name_ + "': its type is not registered",
                 &src);
      continue;
    }
    Component* copy = o->Attach(type->Create(), type, type->Hooks());
    // Written directly, not through SetComponentEnabled: no hook may run yet, and GoLive reads the
    // flag on activation.
    copy->enabled_ = c->enabled_;
    map.Add(c.get(), copy);
  }
  for (auto& child : src.children_)
    if (!child->destroyed_) CloneTree(*child, o, map, false);
  return o;
}

void World::CopyFields(const SceneObject& src, CloneMap& map) const {
  for (auto& c : src.components_) {
    if (c->destroyed_ || !c->type_) continue;
    Component* dst = map.Map(c.get());
    // Getting the original back means it has no copy; going on would copy its fields onto itself.
    if (dst == c.get()) continue;
    for (const FieldInfo* f : c->type_->AllFields()) f->copy(*dst, *c, map);
  }
  for (auto& child : src.children_)
    if (!child->destroyed_) CopyFields(*child, map);
}

// ---- tree bookkeeping ----

std::unique_ptr<SceneObject> World::Detach(SceneObject& o) {
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  ++treeChanges_;
  // sceneId_ and activeInScene_ keep their old values, so whoever puts the object elsewhere has to
  // call RefreshActive afterwards.
  o.parent_ = nullptr;
  return owned;
}

void World::Adopt(std::unique_ptr<SceneObject> owned, SceneObject* parent) {
  SceneObject& o = *owned;
  ++treeChanges_;
  if (parent) {
    o.parent_ = parent;
    SetSceneOfTree(o, parent->sceneId_);
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
}

void World::SetSceneOfTree(SceneObject& o, uint32_t sceneId) {
  o.sceneId_ = sceneId;
  ++treeChanges_;
  for (auto& c : o.children_) SetSceneOfTree(*c, sceneId);
}

void World::OnReparented(SceneObject& o, SceneObject*) {
  ++treeChanges_;
  RefreshActive(o);
}
void World::OnActiveChanged(SceneObject& o) { RefreshActive(o); }

// The parent's flag already covers its own ancestors, so one step up is enough; a root depends on
// its scene.
bool World::ParentChainActive(const SceneObject& o) const {
  return o.parent_ ? o.parent_->activeInScene_ : SceneRuns(o.sceneId_);
}

// Hooks run only on a real change. Switching activeSelf_ on under an inactive parent gives true &&
// true && false, which equals the current false, so nothing happens until the parent is activated.
void World::RefreshActive(SceneObject& o) {
  bool should = o.activeSelf_ && !o.destroyed_ && ParentChainActive(o);
  if (should == o.activeInScene_) return;
  if (should) ActivateTree(o);
  else DeactivateTree(o);
}

// Entering runs parents before children; leaving runs children first.
void World::ActivateTree(SceneObject& root) {
  // Flags of the whole subtree are set before the first hook, so a hook looking at another object
  // there sees its new state.
  struct Mark {
    static void Down(SceneObject& o, bool active) {
      o.activeInScene_ = active && o.activeSelf_ && !o.destroyed_;
      for (auto& c : o.children_) Down(*c, o.activeInScene_);
    }
  };
  Mark::Down(root, true);
  struct Run {
    static void Down(World& w, SceneObject& o) {
      if (!o.activeInScene_) return;
      for (size_t i = 0; i < o.components_.size(); ++i) {
        // An earlier component's hook may have switched the object off; the remaining ones then
        // wait for the next activation.
        if (!o.activeInScene_) return;
        Component& c = *o.components_[i];
        w.Awaken(c);
        w.GoLive(c);
      }
      for (size_t i = 0; i < o.children_.size(); ++i) Down(w, *o.children_[i]);
    }
  };
  Run::Down(*this, root);
}

void World::DeactivateTree(SceneObject& root) {
  struct Mark {
    static void Down(SceneObject& o) {
      o.activeInScene_ = false;
      for (auto& c : o.children_) Down(*c);
    }
  };
  Mark::Down(root);
  struct Run {
    static void Up(World& w, SceneObject& o) {
      for (size_t i = 0; i < o.children_.size(); ++i) Up(w, *o.children_[i]);
      for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        w.LeaveLive(c);
        // Timed work stops when the object goes inactive or the component is destroyed; disabling
        // just the component through SetComponentEnabled leaves it running.
        w.StopTimed(c);
      }
    }
  };
  Run::Up(*this, root);
}

void World::OnComponentAttached(Component& c) {
  ++treeChanges_;
  if (c.object_->activeInScene_) {
    Awaken(c);
    GoLive(c);
  }
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  if (c.destroyed_ || c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  if (enabled) GoLive(c);
  else LeaveLive(c);
}

// ---- component life cycle ----

void World::Awaken(Component& c) {
  if (c.created_ || c.destroyed_) return;
  // Set before the hook, so a nested activation cannot create twice and a throwing OnCreate is not
  // retried. Disabled components are created too, as enabled_ is not checked.
  c.created_ = true;
  Guarded(c, "OnCreate", [&] { c.OnCreate(); });
}

void World::GoLive(Component& c) {
  if (c.live_ || !c.enabled_ || c.destroyed_ || !c.created_ || !c.object_->activeInScene_) return;
  c.live_ = true;
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  // OnEnable may have disabled or destroyed the component, which must then not be listed for
  // further hooks.
  if (!c.live_) return;
  // Until its start has run, a component gets no updates; RunStarts moves it on to the other
  // lists. The slot check prevents a second entry.
  if (!c.started_) {
    if (c.startSlot_ < 0) {
      c.startSlot_ = int(startList_.size());
      startList_.push_back(&c);
    }
    return;
  }
  if (c.hooks_ & kHookUpdate) {
    c.updateSlot_ = int(updateList_.size());
    updateList_.push_back(&c);
  }
  if (c.hooks_ & kHookPhysicsStep) {
    c.physicsSlot_ = int(physicsList_.size());
    physicsList_.push_back(&c);
  }
}

void World::LeaveLive(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  Unlist(updateList_, c.updateSlot_, updateDirty_);
  Unlist(physicsList_, c.physicsSlot_, physicsDirty_);
  Unlist(startList_, c.startSlot_, startDirty_);
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::StopTimed(Component& c) {
  scheduler_.StopAll(c.Handle());
  c.CancelAllCalls();
}

void World::Unlist(std::vector<Component*>& list, int& slot, bool& dirty) {
  if (slot < 0) return;
  // Blanked, not erased: a dispatch loop may be walking this list, and erasing would shift later
  // entries and make their slots wrong.
  list[size_t(slot)] = nullptr;
  slot = -1;
  dirty = true;
}

// Closes gaps in place and keeps the order: [A, null, B, null, C] becomes [A, B, C] with slots 0,
// 1 and 2. Must not run while the list is being walked.
void World::Compact(std::vector<Component*>& list, bool& dirty, int Component::*slot) {
  if (!dirty) return;
  size_t j = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->*slot = int(j);
    list[j++] = c;
  }
  list.resize(j);
  dirty = false;
}

// ---- destruction ----

void World::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  DestroyTree(*object);
  auto owned = Detach(*object);
  if (owned) deadObjects_.push_back(std::move(owned));
}

void World::Destroy(SceneObject* object, float delaySeconds) {
  if (!object || object->destroyed_) return;
  if (delaySeconds <= 0) return Destroy(object);
  scheduler_.DestroyLater(object->Handle(), delaySeconds);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  SceneObject& o = *component->object_;
  DestroyComponentNow(*component);
  // Searched only after the hooks, which may have added or removed components and so shifted
  // positions.
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](auto& p) { return p.get() == component; });
  if (it != o.components_.end()) {
    deadComponents_.push_back(std::move(*it));
    o.components_.erase(it);
  }
}

void World::DestroyTree(SceneObject& o) {
  // Marked before any hook, so a nested Destroy returns at once and CreateObject no longer accepts
  // this object as a parent. Children stay owned by it and are freed with it.
  o.destroyed_ = true;
  ++treeChanges_;
  for (size_t i = 0; i < o.children_.size(); ++i)
    if (!o.children_[i]->destroyed_) DestroyTree(*o.children_[i]);
  for (size_t i = 0; i < o.components_.size(); ++i) DestroyComponentNow(*o.components_[i]);
  o.activeInScene_ = false;
  HandleTable::Objects().Release(o.handle_);
}

// The order matters: OnDisable runs before the component counts as destroyed, OnDestroy after. The
// handle is released last, since StopTimed uses it.
void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  LeaveLive(c);
  StopTimed(c);
  c.destroyed_ = true;
  ++c.object_->componentChanges_;
  ++treeChanges_;
  // A component whose object was never active got no OnCreate, and so gets no OnDestroy either.
  if (c.created_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  // Its sequences may have been restarted by its own hooks; they go too.
  StopTimed(c);
  HandleTable::Components().Release(c.handle_);
}

void World::KeepAcrossLoads(SceneObject* object) {
  if (!object || object->destroyed_) return;
  // The whole tree is kept, not just this object. A switched-on root from a dormant scene becomes
  // active inside this call, because kScenePersistent always runs.
  SceneObject* root = object->Root();
  if (root->sceneId_ == kScenePersistent) return;
  SetSceneOfTree(*root, kScenePersistent);
  RefreshActive(*root);
}

// From here on, pointers to destroyed objects and components are invalid. Call it only when no
// hook or list walk is under way, as those rely on the parked memory.
void World::CollectGarbage() {
  deadComponents_.clear();
  deadObjects_.clear();
}

// ---- scenes ----

uint32_t World::CreateScene(std::string name) {
  uint32_t id = nextSceneId_++;
  scenes_.push_back({id, std::move(name)});
  return id;
}

void World::SetActiveScene(uint32_t sceneId) {
  if (sceneId == activeScene_) return;
  uint32_t old = activeScene_;
  // Changed before the refreshes, because SceneRuns reads it. The old scene's roots leave before
  // the new ones enter; they go dormant and are not destroyed.
  activeScene_ = sceneId;
  ++treeChanges_;
  RefreshRootsOf(old);
  RefreshRootsOf(sceneId);
}

// The roots are taken first: a hook that destroys an object (a second copy of
// a kept singleton removing itself) shifts the list, and walking it by index
// would pass over the root after it. A destroyed root stays allocated until
// the next collection, so its flag can still be read.
void World::RefreshRootsOf(uint32_t sceneId) {
  std::vector<SceneObject*> roots;
  for (auto& r : roots_)
    if (r->sceneId_ == sceneId) roots.push_back(r.get());
  for (SceneObject* r : roots)
    if (!r->destroyed_ && r->sceneId_ == sceneId) RefreshActive(*r);
}

void World::UnloadScene(uint32_t sceneId) {
  // Collected beforehand because Destroy removes entries from roots_. A root that another's hook
  // already destroyed is skipped by its flag.
  std::vector<SceneObject*> doomed;
  for (auto& r : roots_)
    if (r->sceneId_ == sceneId) doomed.push_back(r.get());
  for (SceneObject* o : doomed) Destroy(o);
  // The active scene is emptied but keeps its record, since new roots can still go into it.
  if (sceneId != activeScene_)
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.id == sceneId; }),
                  scenes_.end());
}

// Ids without a record, such as the fixed ids 0 to 2, share one empty string. The reference holds
// only until scenes are added or erased.
const std::string& World::SceneName(uint32_t sceneId) const {
  static const std::string none;
  for (auto& s : scenes_)
    if (s.id == sceneId) return s.name;
  return none;
}

size_t World::CountObjects(uint32_t sceneId) const {
  struct Count {
    static size_t Tree(const SceneObject& o) {
      size_t n = 1;
      for (size_t i = 0; i < o.ChildCount(); ++i) n += Tree(*o.Child(i));
      return n;
    }
  };
  size_t n = 0;
  for (auto& r : roots_)
    if (r->sceneId_ == sceneId && !r->destroyed_) n += Count::Tree(*r);
  return n;
}

// ---- lookups ----

SceneObject* World::FindByTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    // ForEachObject cannot stop early, so this check keeps the first match: roots in order,
    // parents before children.
    if (!found && o.CompareTag(tag)) found = &o;
  });
  return found;
}

void World::FindAllByTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  ForEachObject([&](SceneObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
  });
}

SceneObject* World::FindByName(std::string_view name) const {
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    if (!found && o.Name() == name) found = &o;
  });
  return found;
}

// ---- messages ----

int World::SendMessage(SceneObject& object, std::string_view operation) { return SendMessage(object, operation, OpArg()); }

int World::SendMessage(SceneObject& object, std::string_view operation, const OpArg& arg) {
  const int answered = CallByName(object, operation, arg, 0);
  if (answered == 0) ReportUnanswered(object, operation);
  return answered;
}

// Calls the operation on each component from `first` on that has it; how many did.
int World::CallByName(SceneObject& object, std::string_view operation, const OpArg& arg, size_t first) {
  int answered = 0;
  for (size_t i = first; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_ || !c.type_) continue;
    const OpInfo* op = c.type_->FindOp(operation);
    if (!op) continue;
    // Counted before the call, so an operation that throws still counts as an answer.
    ++answered;
    Guarded(c, op->name.c_str(), [&] { op->call(c, arg); });
  }
  return answered;
}

void World::ReportUnanswered(SceneObject& object, std::string_view operation) {
  Log::Error("no component of '" + object.Name() + "' answers the message '" + std::string(operation) + "'", &object);
}

// The same calls as above, in the same order, from a list found once: while
// the object's components stay as they were, component i answers at list
// entry i. A call that changes them hands the rest over to the search by name.
int World::SendMessage(SceneObject& object, std::string_view operation, const OpArg& arg, MessageReceivers& cache) {
  // The cache records neither the object nor the operation, so each pair needs a cache of its own.
  if (cache.changes != object.componentChanges_ || !cache.found) {
    cache.receivers.clear();
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.destroyed_ || !c.type_) continue;
      if (const OpInfo* op = c.type_->FindOp(operation)) cache.receivers.push_back({uint32_t(i), op});
    }
    cache.changes = object.componentChanges_;
    cache.found = true;
  }
  int answered = 0;
  const uint32_t changes = cache.changes;
  for (size_t k = 0; k < cache.receivers.size(); ++k) {
    // Copied, like changes above, because a nested send with the same cache may rebuild the list
    // during the call.
    const MessageReceivers::Receiver receiver = cache.receivers[k];
    Component& c = *object.components_[receiver.index];
    if (c.destroyed_) continue;
    ++answered;
    Guarded(c, receiver.op->name.c_str(), [&] { receiver.op->call(c, arg); });
    // Example: receivers sit at 0, 2 and 5, and the call at 2 destroys component 5. The count has
    // moved, so the stored index 5 is not used; CallByName searches on from 3.
    if (object.componentChanges_ == changes) continue;
    answered += CallByName(object, operation, arg, receiver.index + 1);
    break;
  }
  if (answered == 0) ReportUnanswered(object, operation);
  return answered;
}

// ---- frame steps ----

void World::RunStarts() {
  // The size is read on each pass, so a component that goes live during an OnStart is started in
  // this same run.
  for (size_t i = 0; i < startList_.size(); ++i) {
    Component* c = startList_[i];
    if (!c) continue;
    startList_[i] = nullptr;
    c->startSlot_ = -1;
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    if (c->hooks_ & kHookStart) Guarded(*c, "OnStart", [&] { c->OnStart(); });
    // OnStart may have disabled or destroyed the component. With started_ set, a later GoLive
    // lists it directly.
    if (!c->live_) continue;
    if (c->hooks_ & kHookUpdate) {
      c->updateSlot_ = int(updateList_.size());
      updateList_.push_back(c);
    }
    if (c->hooks_ & kHookPhysicsStep) {
      c->physicsSlot_ = int(physicsList_.size());
      physicsList_.push_back(c);
    }
  }
  startList_.clear();
  startDirty_ = false;
}

// The hot loops keep their try block outside the loop: an error ends only the
// call that threw, and the loop carries on with the next component.
template <class Call>
void World::DispatchAll(std::vector<Component*>& list, const char* hook, Call&& call) {
  // Fixed at the start, so components that a hook adds wait for the next dispatch. Entries may be
  // blanked meanwhile, but compacting waits until the walk is over.
  const size_t n = list.size();
  size_t i = 0;
  while (i < n) {
    try {
      for (; i < n; ++i)
        if (Component* c = list[i]) call(c);
    } catch (const std::exception& e) {
      // i still names the call that threw: with three entries and a throw at 1, the loop resumes
      // at 2. The entry is null if the hook had already left the list.
      ReportError(list[i], hook, e.what());
      ++i;
    } catch (...) {
      ReportError(list[i], hook, "unknown error");
      ++i;
    }
  }
}

void World::RunPhysicsHooks() {
  DispatchAll(physicsList_, "OnPhysicsStep", [](Component* c) { c->OnPhysicsStep(); });
  Compact(physicsList_, physicsDirty_, &Component::physicsSlot_);
}

void World::RunUpdates() {
  DispatchAll(updateList_, "OnUpdate", [](Component* c) { c->OnUpdate(); });
  Compact(updateList_, updateDirty_, &Component::updateSlot_);
}

void World::ReportError(const Component* c, const char* hook, const char* what) {
  std::string text = std::string(hook) + " of " + (c ? c->TypeName() : std::string("a component")) +
                     " failed: " + what;
  // A destroyed component is still named in the text, but its object is not passed to the log.
  Log::Error(text, c && !c->Destroyed() ? &c->Object() : nullptr);
}

// ---- shorthands ----

SceneObject* CreateObject(std::string name, SceneObject* parent) {
  // No scene is passed, so an object without a parent lands in the active scene.
  return World::Current().CreateObject(std::move(name), parent);
}
SceneObject* Clone(const SceneObject& original, SceneObject* parent) { return World::Current().Clone(original, parent); }
SceneObject* Clone(const SceneObject& original, const Vec3& position, const Quat& rotation, SceneObject* parent) {
  return World::Current().Clone(original, position, rotation, parent);
}
void Destroy(SceneObject* object) { World::Current().Destroy(object); }
void Destroy(SceneObject* object, float delaySeconds) { World::Current().Destroy(object, delaySeconds); }
void Destroy(Component* component) { World::Current().Destroy(component); }
void KeepAcrossLoads(SceneObject* object) { World::Current().KeepAcrossLoads(object); }
SceneObject* FindByTag(std::string_view tag) { return World::Current().FindByTag(tag); }

}  // namespace eng
