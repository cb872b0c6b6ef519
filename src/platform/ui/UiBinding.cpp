/*
 * Reads calls stored in scene data and sends them when asked. The codecs check the JSON and fill a
 * UiBinding, reporting the failing part through err. Invoke then settles the target, by reference
 * or by a search for a component type, and passes the operation and argument to the world as a
 * message.
 */
#include "platform/ui/UiBinding.h"

#include "platform/assets/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace eng {

namespace {

SceneObject* FindByComponentType(const std::string& typeName) {
  SceneObject* found = nullptr;
  // Declared outside the lambda so that one buffer serves all objects visited.
  std::vector<Component*> components;
  World::Current().ForEachObject([&](SceneObject& o) {
    // The visit runs on after a match, so this check keeps the first object found.
    if (found) return;
    components.clear();
    o.GetAll<Component>(components);
    for (Component* c : components)
      if (c->ActiveAndEnabled() && c->TypeName() == typeName) {
        found = &o;
        return;
      }
  });
  return found;
}

}  // namespace

bool UiBinding::Invoke() const {
  // A type name takes precedence over the reference, and the search runs anew at each call, so it
  // follows an object that was replaced.
  SceneObject* o = targetType.empty() ? target.Get() : FindByComponentType(targetType);
  if (!o && !targetType.empty()) {
    if (optional) return true;
    // Said here, once: the callers' "target is gone" would not name the type.
    Log::Warning("ui: no live " + targetType + " to call '" + operation + "' on; the call is skipped");
    return true;
  }
  // Reached only by a target given by reference; false lets the caller say which element made the
  // call.
  if (!o) return false;
  // The result of sending is not looked at: true means the message was sent, not that a component
  // had the operation.
  o->GetWorld().SendMessage(*o, operation, argument);
  return true;
}

bool FieldCodec<OpArg>::Read(OpArg& v, const nlohmann::json& j, FieldContext&, std::string& err) {
  // Whole numbers are tried before floats, so 2 is stored as an int and 2.5 as a float. A whole
  // number that JsonInt refuses is not turned into a float; it falls through to the error about
  // fitting.
  if (j.is_null()) v = OpArg();
  else if (j.is_boolean()) v = OpArg(j.get<bool>());
  else if (int i = 0; j.is_number_integer() && JsonInt(j, i)) v = OpArg(i);
  else if (float f = 0; j.is_number_float() && JsonFloat(j, f)) v = OpArg(f);
  else if (j.is_string()) v = OpArg(j.get<std::string>());
  else if (j.is_number()) {
    err = "expected a number that fits its field";
    return false;
  } else {
    err = std::string("expected ") + TypeName();
    return false;
  }
  return true;
}

nlohmann::json FieldCodec<OpArg>::Describe(const OpArg& v) {
  if (auto* b = std::get_if<bool>(&v.value)) return *b;
  if (auto* i = std::get_if<int>(&v.value)) return *i;
  if (auto* f = std::get_if<float>(&v.value)) return *f;
  if (auto* s = std::get_if<std::string>(&v.value)) return *s;
  // An argument holding none of the four kinds is written as null, which Read turns back into an
  // empty one.
  return nullptr;
}

bool FieldCodec<UiBinding>::Read(UiBinding& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
  if (!j.is_object() || !j.contains("target") || !j.contains("operation") || !j["operation"].is_string()) {
    err = std::string("expected ") + TypeName();
    return false;
  }
  // Filled on the side and moved into v only at the end, so a failed read leaves v as it was.
  UiBinding b;
  const nlohmann::json& t = j["target"];
  if (t.is_object() && t.contains("type")) {
    const bool hasOptional = t.contains("optional");
    // The size check rejects unknown keys: with "type" alone the object must have 1 entry, with
    // "optional" 2, so a misspelt "optional" is an error and not silently ignored.
    if (!t["type"].is_string() || t["type"].get<std::string>().empty() || t.size() != 1u + hasOptional ||
        (hasOptional && !t["optional"].is_boolean())) {
      err = "\"target\": expected {\"type\": \"ComponentType\"} with an optional \"optional\": true or false";
      return false;
    }
    b.targetType = t["type"].get<std::string>();
    b.optional = hasOptional && t["optional"].get<bool>();
  } else if (!FieldCodec<ObjectRef>::Read(b.target, t, ctx, err)) {
    err = "\"target\": " + err;
    return false;
  }
  b.operation = j["operation"].get<std::string>();
  if (b.operation.empty()) {
    err = "\"operation\" must name an operation";
    return false;
  }
  if (j.contains("argument") && !FieldCodec<OpArg>::Read(b.argument, j["argument"], ctx, err)) {
    err = "\"argument\": " + err;
    return false;
  }
  v = std::move(b);
  return true;
}

}  // namespace eng
