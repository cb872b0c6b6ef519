#pragma once
// A call stored in scene data: an operation by name on a target object (every
// component of it that has the operation answers), with an optional argument.
//   {"target": {"ref": 4}, "operation": "Switch", "argument": 2}
#include <string>

#include "platform/scene/FieldCodec.h"
#include "platform/base/OpArg.h"
#include "platform/scene/Ref.h"

namespace eng {

struct UiBinding {
  ObjectRef target;
  std::string operation;
  OpArg argument;
  // Sends the operation to the target; false when the target is gone.
  bool Invoke() const;
};

template <> struct FieldCodec<OpArg> {
  static const char* TypeName() { return "an argument: true/false, a number, a string or null"; }
  static bool Read(OpArg& v, const nlohmann::json& j, FieldContext& ctx, std::string& err);
  static nlohmann::json Describe(const OpArg& v);
  static void Copy(OpArg& d, const OpArg& s, const CloneMap&) { d = s; }
};

template <> struct FieldCodec<UiBinding> {
  static const char* TypeName() {
    return "a binding {\"target\": {\"ref\": id}, \"operation\": \"Name\", \"argument\": value (optional)}";
  }
  static bool Read(UiBinding& v, const nlohmann::json& j, FieldContext& ctx, std::string& err);
  static nlohmann::json Describe(const UiBinding& v) { return {{"operation", v.operation}}; }
  static void Copy(UiBinding& d, const UiBinding& s, const CloneMap& map) {
    FieldCodec<ObjectRef>::Copy(d.target, s.target, map);
    d.operation = s.operation;
    d.argument = s.argument;
  }
};

}  // namespace eng
