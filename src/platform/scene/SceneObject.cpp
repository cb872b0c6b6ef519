/*
 * Implements the scene object's place in the tree, its lookups by name and path, and its list of
 * components. The object changes its own fields, but the World moves ownership between parents,
 * destroys components and is told of each change in activity, parent or components. Each object
 * holds an entry in the global handle table from construction to destruction.
 */
#include "platform/scene/SceneObject.h"

#include <atomic>

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace eng {

namespace {
std::atomic<uint64_t> layerMoves{0};  // scenes are also built off the main thread
}  // namespace

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {
  handle_ = HandleTable::Objects().Acquire(this);
}

SceneObject::~SceneObject() { HandleTable::Objects().Release(handle_); }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer " + std::to_string(layer) + " is outside 0..31; the layer stays " + std::to_string(layer_), this);
    return;
  }
  // Counts real changes only. Relaxed order is enough because the number guards no other data.
  if (layer != layer_) layerMoves.fetch_add(1, std::memory_order_relaxed);
  layer_ = layer;
}

uint64_t SceneObject::LayerMoves() { return layerMoves.load(std::memory_order_relaxed); }

void SceneObject::SetActive(bool active) {
  // Returning early on an unchanged flag means the World hears only of real switches.
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  world_.OnActiveChanged(*this);
}

SceneObject* SceneObject::ChildNamed(std::string_view name) const {
  for (auto& c : children_)
    if (!c->destroyed_ && c->name_ == name) return c.get();
  return nullptr;
}

// Takes the first live child matching each part and does not go back to try a namesake. Empty
// parts are skipped, so "Canvas//Button" equals "Canvas/Button", and a path with no names gives
// nullptr, not this object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) at = at->ChildNamed(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldValues) {
  if (destroyed_ || parent == parent_) return;
  if (parent && (parent == this || parent->IsDescendantOf(this))) {
    Log::Error("cannot make '" + name_ + "' a child of its own descendant '" + parent->name_ + "'", this);
    return;
  }
  // Read before the move, while the old parent chain still defines the world values.
  Vec3 position = transform_.Position();
  Quat rotation = transform_.Rotation();
  Vec3 scale = transform_.LossyScale();
  SceneObject* oldParent = parent_;
  auto owned = world_.Detach(*this);
  world_.Adopt(std::move(owned), parent);
  if (keepWorldValues) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3(1, 1, 1);
    // Turns world scale into local scale: 6 under a parent of 2 becomes 3. An axis where the
    // parent is 0 cannot be divided and keeps the world number.
    for (int i = 0; i < 3; ++i)
      if (parentScale[i] != 0) scale[i] /= parentScale[i];
    transform_.SetLocalScale(scale);
  }
  world_.OnReparented(*this, oldParent);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool SceneObject::IsDescendantOf(const SceneObject* other) const {
  // Starts at the parent, so an object is not its own descendant; SetParent therefore tests that
  // case separately.
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == other) return true;
  return false;
}

Component* SceneObject::Add(const TypeInfo& type) {
  if (!type.CanCreate()) {
    Log::Error("component type '" + type.Name() + "' cannot be created on its own", this);
    return nullptr;
  }
  return Attach(type.Create(), &type, type.Hooks());
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hooks) {
  Component* raw = component.get();
  raw->object_ = this;
  raw->type_ = type;
  raw->hooks_ = hooks;
  components_.push_back(std::move(component));
  ++componentChanges_;
  // Comes last, so the World sees a component that already has its owner, type and hooks and is in
  // the list.
  world_.OnComponentAttached(*raw);
  return raw;
}

void SceneObject::Remove(Component* component) { world_.Destroy(component); }

Component* SceneObject::Get(const TypeInfo& type) const {
  // Matches derived types as well, and passes over components attached without type information.
  for (auto& c : components_)
    if (!c->Destroyed() && c->Type() && c->Type()->IsA(&type)) return c.get();
  return nullptr;
}

}  // namespace eng
