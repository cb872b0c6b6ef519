#pragma once
// The optional argument of an operation called by name (delayed calls,
// messages, button bindings in scene data).
#include <string>
#include <variant>

namespace eng {

struct OpArg {
  std::variant<std::monostate, bool, int, float, std::string> value;
  OpArg() = default;
  OpArg(bool v) : value(v) {}
  OpArg(int v) : value(v) {}
  OpArg(float v) : value(v) {}
  OpArg(std::string v) : value(std::move(v)) {}
  OpArg(const char* v) : value(std::string(v)) {}
  bool Empty() const { return std::holds_alternative<std::monostate>(value); }
};

}  // namespace eng
