#pragma once
// Speed targets: each is the ratio of a measured benchmark to a baseline run
// in the same process (machines here are shared and noisy, so only ratios are
// judged), or a value computed by a function. `make bench` ends with a line per
// target: "target NAME: RATIO (limit LIMIT) ok" or "... over".
//   NL_TARGET("dispatch-2000", "BM_Dispatch2000", "BM_BareVirtual2000", 1.5);
//   NL_TARGET_VALUE("idle-cpu", MeasureIdleCpu, 0.10);   // double MeasureIdleCpu()
// A rate is printed beside them, not judged: "NAME: N", N being `units` over
// the benchmark's fastest time per iteration in seconds.
//   NL_RATE("frames per second", "BM_Frames", 60);
// Benchmarks are named by their function name (the BENCHMARK(...) symbol).

namespace bench {

struct RatioTarget {
  const char* name;
  const char* measured;
  const char* baseline;
  double limit;
};
struct ValueTarget {
  const char* name;
  double (*compute)();
  double limit;
};

struct Rate {
  const char* name;
  const char* measured;
  double units;  // done by one iteration
};

int AddTarget(const RatioTarget& target);
int AddRate(const Rate& rate);
int AddValueTarget(const ValueTarget& target);

}  // namespace bench

#define NL_BENCH_CONCAT2(a, b) a##b
#define NL_BENCH_CONCAT(a, b) NL_BENCH_CONCAT2(a, b)
#define NL_TARGET(name, measured, baseline, limit) \
  static const int NL_BENCH_CONCAT(nl_target_, __LINE__) = ::bench::AddTarget({name, measured, baseline, limit})
#define NL_RATE(name, measured, units) \
  static const int NL_BENCH_CONCAT(nl_rate_, __LINE__) = ::bench::AddRate({name, measured, double(units)})
#define NL_TARGET_VALUE(name, fn, limit) \
  static const int NL_BENCH_CONCAT(nl_value_target_, __LINE__) = ::bench::AddValueTarget({name, fn, limit})
