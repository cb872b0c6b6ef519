#pragma once
// A call stored in scene data: an operation by name on a target object (every
// component of it that has the operation answers), with an optional argument.
//   {"target": {"ref": 4}, "operation": "Switch", "argument": 2}
// A target may also name a component type: the object of the first live
// component of that type (such as a singleton kept from an earlier scene)
// answers at the time of the call.
//   {"target": {"type": "SocialSystem"}, "operation": "OpenRatePanel"}
// With none live the call is skipped with a warning, unless the target says
// it may be absent (a screen placed both where the singleton lives and where
// it never does): then it is skipped quietly.
//   {"target": {"type": "SocialSystem", "optional": true}, "operation": "RatePopUp"}
#include <string>

#include "platform/scene/FieldCodec.h"
#include "platform/base/OpArg.h"
#include "platform/scene/Ref.h"

namespace eng {

struct UiBinding {
  ObjectRef target;
  std::string operation;
  OpArg argument;
  std::string targetType = {};  // when set, the target is found by component type at each call
  bool optional = false;        // a target by type that may be absent: none live is no fault
  // Sends the operation to the target; false when the target is gone (a
  // target by type with none live warns itself, or says nothing when
  // optional, and gives true).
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
    return "a binding {\"target\": {\"ref\": id} or {\"type\": \"ComponentType\", \"optional\": true/false}, "
           "\"operation\": \"Name\", \"argument\": value (optional)}";
  }
  static bool Read(UiBinding& v, const nlohmann::json& j, FieldContext& ctx, std::string& err);
  static nlohmann::json Describe(const UiBinding& v) { return {{"operation", v.operation}}; }
  static void Copy(UiBinding& d, const UiBinding& s, const CloneMap& map) {
    FieldCodec<ObjectRef>::Copy(d.target, s.target, map);
    d.targetType = s.targetType;
    d.optional = s.optional;
    d.operation = s.operation;
    d.argument = s.argument;
  }
};

}  // namespace eng
