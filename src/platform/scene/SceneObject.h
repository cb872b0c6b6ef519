#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform, the
// components it owns and its children. Objects are made and destroyed through
// the World; game code holds them through ObjectRef handles.
#include <memory>
#include <string>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace eng {

class World;
class TypeInfo;

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // How many times any object's layer changed in this process.
  static uint64_t LayerMoves();

  bool ActiveSelf() const { return activeSelf_; }
  // The object and all its parents are active, in a scene that is running.
  bool ActiveInScene() const { return activeInScene_; }
  void SetActive(bool active);
  bool Destroyed() const { return destroyed_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t i) const { return children_[i].get(); }
  // The first child with this name, or nullptr.
  SceneObject* ChildNamed(std::string_view name) const;
  // A descendant by a path of child names, such as "Canvas/MainActionButton".
  SceneObject* Find(std::string_view path) const;
  // Moves this object under another parent (nullptr: to the scene's roots),
  // keeping either its world position, rotation and scale or its local values.
  void SetParent(SceneObject* parent, bool keepWorldValues = true);
  SceneObject* Root();
  bool IsDescendantOf(const SceneObject* other) const;

  template <class T, class... Args> T* Add(Args&&... args);
  Component* Add(const TypeInfo& type);
  void Remove(Component* component);

  template <class T> T* Get() const;
  Component* Get(const TypeInfo& type) const;
  template <class T> void GetAll(std::vector<T*>& out) const;
  template <class T> T* GetInChildren(bool includeInactive = false) const;
  template <class T> void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetInParent() const;
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t i) const { return components_[i].get(); }
  // Grows whenever a component is added or removed, so that what was found
  // among the components can be kept until it moves.
  uint32_t ComponentChanges() const { return componentChanges_; }

  HandleId Handle() const { return handle_; }
  uint32_t SceneId() const { return sceneId_; }
  World& GetWorld() const { return world_; }

 private:
  friend class World;
  Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hooks);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInScene_ = false;
  bool destroyed_ = false;
  uint32_t componentChanges_ = 0;
  uint32_t sceneId_ = 0;
  HandleId handle_;
  SceneObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace eng

#include "platform/scene/TypeRegistry.h"

namespace eng {

template <class T, class... Args>
T* SceneObject::Add(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  Attach(std::move(c), TypeRegistry::Get().Find<T>(), HookBitsOf<T>());
  return raw;
}

namespace detail {

// dynamic_cast<T*> of a component, remembered per most-derived class: whether
// a class is a T, and where its T part sits, never changes, so the hierarchy
// is searched once per class and thread instead of at every lookup (the UI
// walks ask each object for several kinds of component every frame).
template <class T>
T* CastComponent(Component* c) {
  struct Seen {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool isA;
  };
  // A fixed table, so that a class first met in a steady frame allocates
  // nothing; classes beyond it are cast the long way. Entries are only ever
  // appended, under the lock, and published by the count.
  static constexpr int kKept = 48;
  static Seen seen[kKept];
  static std::atomic<int> kept{0};
  static std::mutex adding;
  const std::type_info* type = &typeid(*c);
  const int known = kept.load(std::memory_order_acquire);
  for (int i = 0; i < known; ++i)
    if (seen[i].type == type)
      return seen[i].isA ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + seen[i].offset) : nullptr;
  T* t = dynamic_cast<T*>(c);
  std::lock_guard<std::mutex> lock(adding);
  const int n = kept.load(std::memory_order_relaxed);
  bool already = false;
  for (int i = known; i < n; ++i) already = already || seen[i].type == type;
  if (!already && n < kKept) {
    seen[n] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
    kept.store(n + 1, std::memory_order_release);
  }
  return t;
}

}  // namespace detail

// A component as one of its kinds, or nullptr: dynamic_cast, remembered per class.
template <class T>
T* ComponentAs(Component* c) {
  return c ? detail::CastComponent<T>(c) : nullptr;
}
template <class T>
const T* ComponentAs(const Component* c) {
  return ComponentAs<T>(const_cast<Component*>(c));
}

template <class T>
T* SceneObject::Get() const {
  for (auto& c : components_)
    if (!c->Destroyed())
      if (T* t = detail::CastComponent<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetAll(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (!c->Destroyed())
      if (T* t = detail::CastComponent<T>(c.get())) out.push_back(t);
}

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) const {
  // An inactive object is skipped with all its children.
  if (!includeInactive && !activeInScene_) return nullptr;
  if (T* t = Get<T>()) return t;
  for (auto& child : children_)
    if (T* t = child->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInScene_) return;
  GetAll<T>(out);
  for (auto& child : children_) child->GetAllInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->Get<T>()) return t;
  return nullptr;
}

template <class T> T* Component::Get() const { return object_->Get<T>(); }
template <class T> T* Component::GetInChildren(bool includeInactive) const {
  return object_->GetInChildren<T>(includeInactive);
}
template <class T> T* Component::GetInParent() const { return object_->GetInParent<T>(); }

}  // namespace eng
