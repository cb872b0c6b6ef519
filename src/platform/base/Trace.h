#pragma once
// Machine-readable records of what happened (bus events, status changes, scene
// loads, input edges). The headless runner installs a sink that writes them as
// JSON Lines; without a sink recording costs one branch.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace eng {

struct TraceField {
  std::string_view name;
  std::variant<int64_t, double, bool, std::string_view> value;
  TraceField(std::string_view n, int v) : name(n), value(int64_t(v)) {}
  TraceField(std::string_view n, int64_t v) : name(n), value(v) {}
  TraceField(std::string_view n, double v) : name(n), value(v) {}
  TraceField(std::string_view n, float v) : name(n), value(double(v)) {}
  TraceField(std::string_view n, bool v) : name(n), value(v) {}
  TraceField(std::string_view n, std::string_view v) : name(n), value(v) {}
  TraceField(std::string_view n, const char* v) : name(n), value(std::string_view(v)) {}
};

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Record(std::string_view kind, std::initializer_list<TraceField> fields) = 0;
};

class Trace {
 public:
  static void Record(std::string_view kind, std::initializer_list<TraceField> fields);
  static void SetSink(TraceSink* sink);
  static TraceSink* Sink();
  static bool Enabled() { return Sink() != nullptr; }
};

}  // namespace eng
