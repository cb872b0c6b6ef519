/*
 * Turns the JSON text of a scene or template into dormant objects in a world, in two passes over a
 * flat list of entries. The constructor parses the text and lists the entries, then Advance first
 * creates the objects with their components and after that reads the field values, so a reference
 * may name an object further down the file. The passes share nodes_, pending_ and ids_, which hold
 * pointers into the parsed document and to the created objects, so doc_ must stay unchanged while
 * a build runs. The first error is kept in error_ and stops the build; the caller then calls
 * Discard to take back what was made. A template entry runs a nested build of its own file through
 * the world's template cache and copies the result.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/base/WorldLimits.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <unordered_set>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace eng {

using nlohmann::json;

namespace {

// Used both to create an unnamed object and to name it in error messages, so the two agree.
constexpr const char* kDefaultObjectName = "Object";

bool OneOf(const std::string& key, std::initializer_list<const char*> allowed) {
  return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
}

// A short rendering of a value for error messages.
std::string Snippet(const json& value) {
  std::string s = value.dump();
  // Cuts to 57 bytes plus three dots, so the result is at most 60: a text of 60 bytes stays whole,
  // one of 61 is shortened.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

// Completes the "unknown field" error, so that a misspelt key is answered with the names that
// would have worked.
std::string FieldNames(const TypeInfo& type) {
  std::string names;
  for (const FieldInfo* f : type.AllFields()) names += (names.empty() ? "" : ", ") + f->name;
  return names.empty() ? "it has none" : "its fields: " + names;
}


}  // namespace

// ---- the build ----

SceneBuild::SceneBuild(World& world, std::string file, std::string_view text, uint32_t sceneId)
    : world_(world), file_(std::move(file)), sceneId_(sceneId) {
  // A constructor has no result to return, so failures here are left in error_, which Advance
  // tests before doing anything.
  if (!ParseJsonFile(text, file_, doc_, error_)) return;
  if (!doc_.is_object()) {
    // Index -1 stands for the file as a whole: Where then gives the file name without an object.
    Fail(-1, "expected an object {\"objects\": [...]} at the top");
    return;
  }
  // Unknown keys are errors here and in the entries below, so a misspelt key cannot pass
  // unnoticed.
  for (auto& [key, value] : doc_.items()) {
    if (key != "objects") {
      Fail(-1, "unknown key '" + key + "' at the top (expected \"objects\")");
      return;
    }
  }
  auto objects = doc_.find("objects");
  if (objects == doc_.end()) {
    Fail(-1, "no \"objects\" list at the top");
    return;
  }
  // Three components per object is just a guess to save reallocations; pending_ grows beyond it if
  // needed. When Collect fails it has already recorded the error.
  if (Collect(*objects, -1, "objects")) pending_.reserve(nodes_.size() * 3);
}

// Destroys no scene objects: they belong to the world and outlive the build. Whoever gives up on a
// build must call Discard first.
SceneBuild::~SceneBuild() = default;

// Lists entries depth first, a parent before its children. For objects A (with child B) and C the
// nodes are A=0, B=1, C=2 with parents -1, 0, -1. CreateNode relies on a parent's index being
// lower than its child's.
bool SceneBuild::Collect(const json& list, int parent, const char* key) {
  if (!list.is_array()) return Fail(parent, std::string("\"") + key + "\" must be a list of objects");
  nodes_.reserve(nodes_.size() + list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    // Kept as an index, not a reference to the node, because the recursive call below adds to
    // nodes_ and may move its elements.
    int index = int(nodes_.size());
    // Added before the entry is checked, since Fail looks the index up in nodes_ to describe where
    // the entry stands.
    nodes_.push_back({&entry, parent, int(i)});
    if (!entry.is_object()) return Fail(index, "expected an object entry, got " + Snippet(entry));
    auto children = entry.find("children");
    if (children != entry.end() && !Collect(*children, index, "children")) return false;
  }
  return true;
}

// Runs the create pass to its end, then the fill pass. With 3 nodes there are 6 steps: Advance(4)
// creates nodes 0 to 2 and fills node 0, and the next call goes on at node 1. True means no
// failure so far, not that the build is complete; ask Finished for that.
bool SceneBuild::Advance(int maxSteps) {
  if (Failed()) return false;
  const int n = int(nodes_.size());
  for (int step = 0; step < maxSteps && filled_ < n; ++step) {
    const bool creating = created_ < n;
    // The counter moves on before the work is done, so a failing step is not repeated; the
    // recorded error blocks later calls anyway.
    const int index = creating ? created_++ : filled_++;
    bool ok;
    // What the engine or the JSON library throws during a step, such as a MissingReference,
    // becomes a build error that names the object.
    try {
      ok = creating ? CreateNode(index) : FillNode(index);
    } catch (const std::exception& e) {
      ok = Fail(index, e.what());
    }
    ++stepsDone_;
    if (!ok) return false;
  }
  // Also reached with an empty "objects" list, where n is 0 and the build finishes without a step.
  // The finished_ test makes further calls harmless repeats. By now the copies have been moved out
  // from under the holder, so it can go.
  if (filled_ == n && !finished_) {
    if (holder_) world_.Destroy(holder_);
    holder_ = nullptr;
    finished_ = true;
  }
  return true;
}

// Children go with their top-level object, but the holder is not in roots_ and needs its own call.
// pending_ and ids_ keep their old pointers, so a discarded build must not be advanced further.
void SceneBuild::Discard() {
  for (SceneObject* root : roots_) world_.Destroy(root);
  roots_.clear();
  if (holder_) world_.Destroy(holder_);
  holder_ = nullptr;
  for (Node& n : nodes_) n.object = nullptr;
}

// The order matters: the parent is settled before the object is made under it, removals come
// before the entry's keys and components, and children follow in later steps, when the object they
// hang from is complete.
bool SceneBuild::CreateNode(int index) {
  Node& node = nodes_[size_t(index)];
  const json& entry = *node.entry;
  // Already created, because Collect put the parent at a lower index.
  SceneObject* parent = node.parent >= 0 ? nodes_[size_t(node.parent)].object : nullptr;
  for (auto& [key, value] : entry.items()) {
    if (!OneOf(key, {"name", "id", "tag", "layer", "active", "transform", "components", "children", "template", "path",
                     "remove"}))
      return Fail(index, "unknown key '" + key + "'");
  }
  // A child of a template entry may go under a descendant of the copy, named
  // by "path": a button added to a panel the template builds.
  if (auto path = entry.find("path"); path != entry.end()) {
    if (!parent || !nodes_[size_t(node.parent)].entry->contains("template"))
      return Fail(index, "\"path\" in an object entry is only for a child of a template entry");
    // Just the local parent changes. node.parent still points at the template entry, so error
    // messages keep giving the place in the file.
    parent = DescendantAt(*path, *parent, index, "Panel/Buttons");
    if (!parent) return false;
  }
  // Checked once here for both kinds of entry; CreateObject's argument below and ApplyObjectKeys
  // read the name as a string without testing again.
  auto name = entry.find("name");
  if (name != entry.end() && !name->is_string()) return Fail(index, "\"name\" must be a string");

  const bool isTemplate = entry.contains("template");
  SceneObject* o = nullptr;
  if (isTemplate) {
    o = Instantiate(entry, parent, index);
    if (!o) return false;
  } else if (entry.contains("remove")) {
    return Fail(index, "\"remove\" is only for a template entry");
  } else {
    o = world_.CreateObject(name != entry.end() ? name->get<std::string>() : kDefaultObjectName, parent, sceneId_);
  }
  node.object = o;
  // Recorded before the remaining steps, which can fail, so that Discard finds the object.
  if (!parent) roots_.push_back(o);
  if (isTemplate && !RemoveDescendants(entry, *o, index)) return false;
  if (!ApplyObjectKeys(entry, *o, index, isTemplate)) return false;
  // Marks this node's slice of pending_. If the list holds 5 items and the entry has 2 components,
  // firstPending is 5 and pendingCount 2, and FillNode later reads items 5 and 6.
  node.firstPending = uint32_t(pending_.size());
  auto components = entry.find("components");
  if (components != entry.end() && !AddComponents(*components, *o, index, isTemplate)) return false;
  node.pendingCount = uint32_t(pending_.size()) - node.firstPending;
  return true;
}

// Copies the template's root under the parent, or to the top of the scene when parent is null. The
// entry must have a "template" key, as the const lookup below does not allow for a missing one.
SceneObject* SceneBuild::Instantiate(const json& entry, SceneObject* parent, int index) {
  const json& path = entry["template"];
  if (!path.is_string()) {
    Fail(index, "\"template\" must be a path such as \"templates/Dog\"");
    return nullptr;
  }
  std::string why;
  // May read and build the whole template file right here, nested templates included, so a single
  // step of Advance can take much longer than others.
  SceneObject* original = SceneLoader::FindTemplate(world_, path.get<std::string>(), why);
  if (!original) {
    Fail(index, why);
    return nullptr;
  }
  // A copy is made under a dormant object so that no hook runs; top-level
  // copies are parked under the holder and then moved to the scene's top.
  SceneObject* host = parent;
  if (!host) {
    // Made at the first top-level template entry and shared by later ones; Advance or Discard
    // destroys it.
    if (!holder_) holder_ = world_.CreateObject("(template copies)", nullptr, sceneId_);
    host = holder_;
  }
  SceneObject* copy = world_.Clone(*original, host);
  if (!copy) {
    Fail(index, "the template '" + path.get<std::string>() + "' could not be copied");
    return nullptr;
  }
  if (!parent) copy->SetParent(nullptr, false);
  // The name and local pose are set from the original after the move, so they do not depend on
  // what copying or reparenting did to them. ApplyObjectKeys then overrides what the entry itself
  // gives.
  copy->SetName(original->Name());
  Transform& t = copy->GetTransform();
  const Transform& from = original->GetTransform();
  t.SetLocalPosition(from.LocalPosition());
  t.SetLocalRotation(from.LocalRotation());
  t.SetLocalScale(from.LocalScale());
  return copy;
}

// A template entry's "remove" leaves the named descendants out of its copy,
// before its own children may go under what is left.
bool SceneBuild::RemoveDescendants(const json& entry, SceneObject& copy, int index) {
  auto remove = entry.find("remove");
  if (remove == entry.end()) return true;
  if (!remove->is_array()) return Fail(index, "\"remove\" must be a list of paths such as [\"Panel/Buttons\"]");
  for (const json& path : *remove) {
    SceneObject* found = DescendantAt(path, copy, index, "Panel/Buttons");
    // A path that matches nothing fails the build instead of being skipped, so an entry that no
    // longer fits its template is noticed.
    if (!found) return false;
    world_.Destroy(found);
  }
  return true;
}

// Touches just the keys that are present, so a template copy keeps the template's tag, layer,
// active flag and transform where the entry is silent.
bool SceneBuild::ApplyObjectKeys(const json& entry, SceneObject& o, int index, bool isTemplate) {
  // A plain object got its name when it was created.
  if (isTemplate) {
    auto name = entry.find("name");
    if (name != entry.end()) o.SetName(name->get<std::string>());
  }
  if (auto tag = entry.find("tag"); tag != entry.end()) {
    if (!tag->is_string()) return Fail(index, "\"tag\" must be a string");
    const std::string& value = tag->get_ref<const std::string&>();
    if (!Tags::Known(value)) return Fail(index, "tag '" + value + "' is not one of the project's tags");
    o.SetTag(value);
  }
  if (auto layer = entry.find("layer"); layer != entry.end()) {
    int number = -1;
    // A number written as 3.0 is a float to the JSON library, so it is refused by the last branch
    // instead of being read as layer 3.
    if (layer->is_number_integer()) {
      if (!JsonInt(*layer, number) || number < 0 || number >= Layers::kCount)
        return Fail(index, "layer " + Snippet(*layer) + " is outside 0..31");
    } else if (layer->is_string()) {
      number = Layers::NameToLayer(layer->get_ref<const std::string&>());
      if (number < 0) return Fail(index, "no layer is named " + Snippet(*layer));
    } else {
      return Fail(index, "\"layer\" must be a layer name or a number 0..31");
    }
    o.SetLayer(number);
  }
  if (auto active = entry.find("active"); active != entry.end()) {
    if (!active->is_boolean()) return Fail(index, "\"active\" must be true or false");
    o.SetActive(active->get<bool>());
  }
  if (auto transform = entry.find("transform"); transform != entry.end()) {
    if (!ApplyTransform(*transform, o, index)) return false;
  }
  if (auto id = entry.find("id"); id != entry.end()) {
    // The null component marks the id as naming the object itself, which ResolveComponent later
    // tests.
    if (!RegisterId(*id, {&o, nullptr}, index, "object")) return false;
  }
  return true;
}

bool SceneBuild::ApplyTransform(const json& t, SceneObject& o, int index) {
  if (!t.is_object()) return Fail(index, "\"transform\" must be an object {\"position\", \"rotation\", \"scale\"}");
  Transform& tr = o.GetTransform();
  for (auto& [key, value] : t.items()) {
    std::string err;
    if (key == "position") {
      // Starts from zero, not from the object's current position, so nothing of a template's
      // position is mixed into the entry's.
      Vec3 p{0, 0, 0};
      if (!FieldCodec<Vec3>::Read(p, value, *this, err)) return Fail(index, "transform position: " + err);
      // Beyond the world's extent floats cannot tell a body's corners or a short ray's ends apart.
      if (!detail::InRange(p, FieldRange{-kMaxCoordinate, kMaxCoordinate}, err))
        return Fail(index, "transform position: " + err + " (the world's extent)");
      tr.SetLocalPosition(p);
    } else if (key == "rotation") {
      Vec3 degrees{0, 0, 0};
      if (value.is_number()) {
        // A single number fills z alone: 90 becomes (0, 0, 90).
        if (!JsonFloat(value, degrees.z)) return Fail(index, "transform rotation: expected degrees within float range");
      } else if (!FieldCodec<Vec3>::Read(degrees, value, *this, err)) {
        return Fail(index, "transform rotation: " + err + " in degrees, or one number about z");
      }
      tr.SetLocalEulerAngles(degrees);
    } else if (key == "scale") {
      Vec3 s{1, 1, 1};
      // Two numbers scale x and y and leave z at 1: [2, 3] becomes (2, 3, 1).
      if (value.is_array() && value.size() == 2) {
        Vec2 xy;
        if (!FieldCodec<Vec2>::Read(xy, value, *this, err)) return Fail(index, "transform scale: " + err);
        s = Vec3(xy.x, xy.y, 1);
      } else if (!FieldCodec<Vec3>::Read(s, value, *this, err)) {
        return Fail(index, "transform scale: " + err);
      }
      tr.SetLocalScale(s);
    } else {
      return Fail(index, "unknown transform key '" + key + "' (expected position, rotation, scale)");
    }
  }
  return true;
}

// Creates or finds the components, applies "enabled" and registers ids, but leaves the fields to
// the second pass, because a reference in them may name an object that does not exist yet.
bool SceneBuild::AddComponents(const json& list, SceneObject& o, int index, bool isTemplate) {
  if (!list.is_array()) return Fail(index, "\"components\" must be a list");
  for (const json& entry : list) {
    if (!entry.is_object()) return Fail(index, "expected a component entry {\"type\": ...}, got " + Snippet(entry));
    for (auto& [key, value] : entry.items()) {
      if (!OneOf(key, {"type", "id", "fields", "enabled", "path"}))
        return Fail(index, "unknown key '" + key + "' in a component entry");
    }
    // In a template entry, "path" names a descendant of the copy whose
    // component the entry sets, such as a scene object the template must reach.
    SceneObject* target = &o;
    if (auto path = entry.find("path"); path != entry.end()) {
      if (!isTemplate) return Fail(index, "\"path\" in a component entry is only for a template entry");
      target = DescendantAt(*path, o, index, "Sky/Clouds");
      if (!target) return false;
    }
    auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string())
      return Fail(index, "a component entry needs \"type\": a component type name");
    const std::string& name = typeName->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Get().FindByName(name);
    if (!type) return FailAt(index, name, "", "unknown component type");
    if (!type->CanCreate()) return FailAt(index, name, "", "this component type cannot be created on its own");

    Component* c = nullptr;
    if (isTemplate) {
      // Takes the first live component of exactly this type; one of a derived type does not count.
      // So two entries of one type in a template entry normally set the same component, while in a
      // plain entry each asks for a new one.
      for (size_t i = 0; i < target->ComponentCount() && !c; ++i)
        if (target->ComponentAt(i)->Type() == type && !target->ComponentAt(i)->Destroyed()) c = target->ComponentAt(i);
    }
    if (!c) c = target->Add(*type);
    if (!c) return FailAt(index, name, "", "the component could not be created");

    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (!enabled->is_boolean()) return FailAt(index, name, "", "\"enabled\" must be true or false");
      c->SetEnabled(enabled->get<bool>());
    }
    // Checked here so that FillComponent can treat "fields" as an object.
    if (auto fields = entry.find("fields"); fields != entry.end() && !fields->is_object())
      return FailAt(index, name, "", "\"fields\" must be an object of field values");
    if (auto id = entry.find("id"); id != entry.end()) {
      // With a "path" the target is the descendant, so a plain object reference to this id gives
      // the descendant, not the root of the copy.
      if (!RegisterId(*id, {target, c}, index, "component " + name)) return false;
    }
    pending_.push_back({&entry, c});
  }
  return true;
}

// Objects and components share one table, so an object and a component cannot both have id 1.
// emplace leaves an existing entry alone, which is how a duplicate shows.
bool SceneBuild::RegisterId(const json& id, Target target, int index, const std::string& what) {
  if (!id.is_number_integer()) return Fail(index, "the id of the " + what + " must be an integer, got " + Snippet(id));
  auto [it, added] = ids_.emplace(id.get<int64_t>(), target);
  if (!added) return Fail(index, "id " + Snippet(id) + " is used twice in this file");
  return true;
}

bool SceneBuild::FillNode(int index) {
  const Node& node = nodes_[size_t(index)];
  for (uint32_t i = 0; i < node.pendingCount; ++i)
    if (!FillComponent(pending_[node.firstPending + i], index)) return false;
  return true;
}

// Reads the entry's values into the component. Fields the entry does not mention keep the value
// they have, be it the type's default or the template's.
bool SceneBuild::FillComponent(const Pending& p, int index) {
  auto fields = p.entry->find("fields");
  if (fields == p.entry->end()) return true;
  const TypeInfo& type = *p.component->Type();
  for (auto& [key, value] : fields->items()) {
    const FieldInfo* field = type.FindField(key);
    // Former names are tried after current ones, so a name in use today wins over the same name
    // once used by another field.
    if (!field && (field = type.FindFormerField(key))) {
      // With both names present the two values would be written to one field and the last one read
      // would win, so the entry is refused.
      if (fields->contains(field->name))
        return FailAt(index, type.Name(), key, "is the old name of '" + field->name + "', which the entry sets too");
      WarnFormerName(index, type.Name(), key, field->name);
    }
    if (!field) return FailAt(index, type.Name(), key, "unknown field (" + FieldNames(type) + ")");
    std::string err;
    // The build passes itself as the context, so a field that holds a reference can call back into
    // ResolveObject or ResolveComponent. Every id is registered by then.
    if (!field->read(*p.component, value, *this, err)) {
      // A reader may fail without giving a reason; the field's type name then says what was
      // expected.
      if (err.empty()) err = "expected " + field->typeName;
      return FailAt(index, type.Name(), key, err + ", got " + Snippet(value));
    }
  }
  return true;
}

// ---- references ----

const SceneBuild::Target* SceneBuild::FindId(const json& ref, std::string& error) const {
  // The returned pointer leads into ids_, which gains nothing during the fill pass. An id such as
  // 1.0 is a float and is refused.
  auto id = ref.is_object() ? ref.find("ref") : ref.end();
  if (!ref.is_object() || id == ref.end() || !id->is_number_integer()) {
    error = "expected a reference {\"ref\": id}";
    return nullptr;
  }
  for (auto& [key, value] : ref.items()) {
    if (key != "ref" && key != "component") {
      error = "unknown key '" + key + "' in a reference";
      return nullptr;
    }
  }
  auto it = ids_.find(id->get<int64_t>());
  if (it == ids_.end()) {
    error = "dangling reference: no object or component has id " + Snippet(*id) + " in this file";
    return nullptr;
  }
  return &it->second;
}

// An id given to a component works too and yields the object that component sits on.
SceneObject* SceneBuild::ResolveObject(const json& ref, std::string& error) {
  const Target* t = FindId(ref, error);
  if (!t) return nullptr;
  if (ref.contains("component")) {
    error = "expected an object reference {\"ref\": id} without \"component\"";
    return nullptr;
  }
  return t->object;
}

// A "component" key decides the type if present; otherwise an id of a component gives that
// component, and an id of an object is searched for the wanted type. So {"ref": 1, "component":
// "Body"} gives the Body on object 1, or component 1 itself if it is a Body.
Component* SceneBuild::ResolveComponent(const json& ref, const TypeInfo* wanted, std::string& error) {
  const Target* t = FindId(ref, error);
  if (!t) return nullptr;
  const std::string id = Snippet(ref["ref"]);
  auto named = ref.find("component");
  if (named != ref.end()) {
    if (!named->is_string()) {
      error = "\"component\" in a reference must be a component type name";
      return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Get().FindByName(named->get_ref<const std::string&>());
    if (!type) {
      error = "unknown component type " + Snippet(*named) + " in the reference to id " + id;
      return nullptr;
    }
    if (t->component) {
      // IsA also accepts a derived type, so a reference may name a base type.
      if (t->component->Type() && t->component->Type()->IsA(type)) return t->component;
      error = "the component with id " + id + " is a " + t->component->TypeName() + ", not a " + type->Name();
      return nullptr;
    }
    Component* c = t->object->Get(*type);
    if (!c) error = "object '" + t->object->Name() + "' (id " + id + ") has no " + type->Name() + " component";
    return c;
  }
  if (t->component) return t->component;
  // Without a wanted type there is nothing to choose among the object's components by, so the
  // message shows the form to write.
  if (!wanted) {
    error = "say which component of object id " + id + ": {\"ref\": " + id + ", \"component\": \"Type\"}";
    return nullptr;
  }
  Component* c = t->object->Get(*wanted);
  if (!c) error = "object '" + t->object->Name() + "' (id " + id + ") has no " + wanted->Name() + " component";
  return c;
}

// ---- messages ----

std::string SceneBuild::Place(int index) const {
  // Built from the entry upwards, each step put in front: the third child of the first object
  // gives /objects/0/children/2.
  std::string place;
  for (int i = index; i >= 0; i = nodes_[size_t(i)].parent) {
    const Node& n = nodes_[size_t(i)];
    place = std::string(n.parent >= 0 ? "/children/" : "/objects/") + std::to_string(n.indexInParent) + place;
  }
  return place;
}

// Reads names from the JSON, not from the objects, since the failing entry may not have an object
// yet. It must also cope with malformed entries: those without a usable name or template path show
// the default name.
std::string SceneBuild::ObjectPath(int index) const {
  std::string path;
  for (int i = index; i >= 0; i = nodes_[size_t(i)].parent) {
    const json& e = *nodes_[size_t(i)].entry;
    std::string name = kDefaultObjectName;
    if (e.is_object()) {
      auto n = e.find("name");
      auto t = e.find("template");
      if (n != e.end() && n->is_string()) name = n->get<std::string>();
      else if (t != e.end() && t->is_string()) name = t->get<std::string>();
    }
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

// The object a template entry's "path" names under the copy; nullptr, with
// the entry failed, when the path is no string or names nothing.
SceneObject* SceneBuild::DescendantAt(const json& path, SceneObject& copy, int index, const char* example) {
  if (!path.is_string()) {
    Fail(index, "\"path\" must be a path of child names such as \"" + std::string(example) + "\"");
    return nullptr;
  }
  SceneObject* found = copy.Find(path.get_ref<const std::string&>());
  if (!found) Fail(index, "the template has no object at the path " + Snippet(path));
  return found;
}

std::string SceneBuild::Where(int index) const {
  std::string where = file_ + ": ";
  if (index >= 0) where += "object '" + ObjectPath(index) + "' (at " + Place(index) + "): ";
  return where;
}

// Keeps the first error, the one nearest the cause, and ignores later ones. It returns false so
// that callers can report and leave in one statement. A non-empty error_ is what makes Failed
// true.
bool SceneBuild::Fail(int index, const std::string& what) {
  if (!error_.empty()) return false;
  error_ = Where(index) + what;
  return false;
}

// Said once per place in a process, however often the file is loaded again
// (a level restarts, a template is rebuilt in a new world).
void SceneBuild::WarnFormerName(int index, const std::string& component, const std::string& former,
                                const std::string& now) {
  // The whole message is the key, place included, so two objects in one file that use the same old
  // name are each reported once.
  static std::unordered_set<std::string> warned;
  std::string text = Where(index) + "component " + component + ", field '" + former + "' is now named '" + now +
                     "'; the old name is read for this release only";
  if (warned.insert(text).second) Log::Warning(text);
}

// An empty field name means that the fault lies with the component entry itself, and the field
// part is left out.
bool SceneBuild::FailAt(int index, const std::string& component, const std::string& field, const std::string& what) {
  std::string where = "component " + component;
  if (!field.empty()) where += ", field '" + field + "'";
  return Fail(index, where + ": " + what);
}

// ---- the loader ----

std::string SceneLoader::FileOf(const std::string& path) { return Assets::Resolve(path, {".json"}); }

bool SceneLoader::Build(World& world, const std::string& file, std::string_view text, uint32_t sceneId,
                        std::string& error) {
  SceneBuild build(world, file, text, sceneId);
  // INT_MAX lets one call run the build to its end. Finished is asked as well because Advance also
  // returns true when it merely runs out of steps.
  if (build.Advance(INT_MAX) && build.Finished()) return true;
  error = build.Error();
  build.Discard();
  return false;
}

bool SceneLoader::BuildAsset(World& world, const std::string& path, uint32_t sceneId, std::string& error) {
  std::string file = FileOf(path);
  // An unresolved path and a file that cannot be read both leave text empty and get the same
  // message.
  auto text = file.empty() ? std::nullopt : Assets::ReadFile(file);
  if (!text) {
    error = "no file '" + path + ".json' in " + Assets::Root();
    return false;
  }
  return Build(world, path + ".json", *text, sceneId, error);
}

namespace {

// Tries the cache, then checks for a cycle, then reads and builds the file. A cached root that was
// destroyed or is no longer in this world is dropped and built anew.
SceneObject* FindOrBuildTemplate(World& world, const std::string& path, std::string& error) {
  TemplateCache& cache = world.Templates();
  auto hit = cache.built.find(path);
  if (hit != cache.built.end()) {
    SceneObject* kept = hit->second.Get();
    if (kept && &kept->GetWorld() == &world) return kept;
    cache.built.erase(hit);
  }
  // If A contains B and B contains A, the list holds A and B when A is asked for again. The cache
  // cannot answer that request, as A is stored there only once complete; without this test the
  // builds would recurse without end.
  if (std::find(cache.building.begin(), cache.building.end(), path) != cache.building.end()) {
    error = "the template '" + path + "' contains itself";
    return nullptr;
  }
  std::string file = SceneLoader::FileOf(path);
  auto text = file.empty() ? std::nullopt : Assets::ReadFile(file);
  if (!text) {
    error = "no template '" + path + "' (no file '" + path + ".json' in " + Assets::Root() + ")";
    return nullptr;
  }
  // The path leaves the in-progress list however the build ends, a throw
  // included, so that a failed template never poisons the next load.
  cache.building.push_back(path);
  // Nested builds push and pop in strict order, so the last element is this call's own path when
  // the destructor runs.
  struct Unwind {
    std::vector<std::string>& building;
    ~Unwind() { building.pop_back(); }
  } unwind{cache.building};
  SceneBuild build(world, path + ".json", *text, kSceneTemplates);
  bool ok = build.Advance(INT_MAX) && build.Finished();
  // A template entry stands for a single object, so a file with no top-level object or with two is
  // refused even though it built without error.
  if (ok && build.Roots().size() != 1) {
    error = path + ".json: a template holds exactly one top-level object, this one holds " +
            std::to_string(build.Roots().size());
    ok = false;
  } else if (!ok) {
    error = build.Error();
  }
  if (!ok) {
    build.Discard();
    return nullptr;
  }
  SceneObject* root = build.Roots().front();
  // Stored after success alone, so a template that failed is read from its file again at the next
  // request.
  cache.built[path] = root;
  return root;
}

}  // namespace

SceneObject* SceneLoader::FindTemplate(World& world, const std::string& path, std::string& error) {
  SceneObject* found = FindOrBuildTemplate(world, path, error);
  // When the world supplies a list, the templates found are noted in it once each, whether they
  // came from the cache or were just built.
  std::vector<ObjectRef>* used = world.Templates().used;
  if (found && used && std::find_if(used->begin(), used->end(), [&](const ObjectRef& r) { return r.Get() == found; }) ==
                           used->end())
    used->push_back(found);
  return found;
}

// Drops the cache entries so that the next lookup reads the files again. The list of builds in
// progress is left alone, because those builds still have to remove their own paths.
void SceneLoader::ForgetTemplates(World& world) { world.Templates().built.clear(); }

// Both callbacks hold the world by reference, so it must outlive their use by the asset store.
void SceneLoader::InstallTemplateFinder(World& world) {
  Assets::SetTemplateFinder(
      [&world](const std::string& path, std::string& error) { return FindTemplate(world, path, error); },
      [&world] { ForgetTemplates(world); });
}

}  // namespace eng
