#include "platform/ui/UiBinding.h"

#include "platform/assets/JsonFile.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace eng {

bool UiBinding::Invoke() const {
  SceneObject* o = target.Get();
  if (!o) return false;
  o->GetWorld().SendMessage(*o, operation, argument);
  return true;
}

bool FieldCodec<OpArg>::Read(OpArg& v, const nlohmann::json& j, FieldContext&, std::string& err) {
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
  return nullptr;
}

bool FieldCodec<UiBinding>::Read(UiBinding& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
  if (!j.is_object() || !j.contains("target") || !j.contains("operation") || !j["operation"].is_string()) {
    err = std::string("expected ") + TypeName();
    return false;
  }
  UiBinding b;
  if (!FieldCodec<ObjectRef>::Read(b.target, j["target"], ctx, err)) {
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
