// Runs every benchmark, then judges the speed targets by their ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Targets.h"
#include "platform/base/Log.h"

namespace bench {

namespace {
// The registration macros call the Add functions from static initializers in other source files,
// before main and in no fixed order between files. A static inside a function is built on its
// first use, so the list exists whichever file registers first; a plain global vector might not be
// constructed yet.
std::vector<RatioTarget>& Ratios() {
  static std::vector<RatioTarget> v;
  return v;
}
std::vector<Rate>& Rates() {
  static std::vector<Rate> v;
  return v;
}
std::vector<ValueTarget>& Values() {
  static std::vector<ValueTarget> v;
  return v;
}

// Keeps the console output and remembers each benchmark's fastest time per
// iteration over its repetitions: on a shared machine the other tenants only
// ever add time, so the fastest run is the one closest to the code's own cost.
class TimingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nanos;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      // A benchmark that measures the process's processor time is judged by it.
      const bool processor = r.run_name.time_type == "process_time";
      double ns = (processor ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime()) * NanosPerUnit(r.time_unit);
      auto [it, added] = nanos.emplace(r.run_name.function_name, ns);
      if (!added && ns < it->second) it->second = ns;
    }
  }

 private:
  static double NanosPerUnit(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }
};

bool Listed(const std::string& list, const std::string& name) {
  return ("," + list + ",").find("," + name + ",") != std::string::npos;
}

// A NaN value, which is how a value function reports that it could not measure, fails the
// comparison and so prints as "over".
void PrintTarget(const char* name, double value, double limit) {
  std::printf("target %s: %.2f (limit %.2f) %s\n", name, value, limit, value <= limit ? "ok" : "over");
}
}  // namespace

// The count is returned only so that the macro has a value to initialize its static int with.
int AddTarget(const RatioTarget& target) {
  Ratios().push_back(target);
  return int(Ratios().size());
}
int AddRate(const Rate& rate) {
  Rates().push_back(rate);
  return int(Rates().size());
}
int AddValueTarget(const ValueTarget& target) {
  Values().push_back(target);
  return int(Values().size());
}

}  // namespace bench

int main(int argc, char** argv) {
  eng::Log::SetTerminalEnabled(false);
  benchmark::Initialize(&argc, argv);
  bench::TimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  for (const auto& t : bench::Ratios()) {
    auto m = reporter.nanos.find(t.measured);
    auto b = reporter.nanos.find(t.baseline);
    if (m == reporter.nanos.end() || b == reporter.nanos.end() || b->second <= 0) {
      std::printf("target %s: not measured (filtered out)\n", t.name);
      continue;
    }
    std::printf("  %s: %.1f us against a baseline of %.1f us\n", t.name, m->second / 1e3, b->second / 1e3);
    bench::PrintTarget(t.name, m->second / b->second, t.limit);
  }
  for (const auto& r : bench::Rates()) {
    auto m = reporter.nanos.find(r.measured);
    if (m == reporter.nanos.end() || m->second <= 0) std::printf("%s: not measured (filtered out)\n", r.name);
    else std::printf("%s: %.0f\n", r.name, r.units / (m->second / 1e9));
  }
  // NL_BENCH_VALUES="a,b" computes only the value targets named (a quicker look at one figure).
  const char* only = std::getenv("NL_BENCH_VALUES");
  for (const auto& t : bench::Values()) {
    if (only && !bench::Listed(only, t.name)) continue;
    bench::PrintTarget(t.name, t.compute(), t.limit);
  }
  return 0;
}
