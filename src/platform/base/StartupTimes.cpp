#include "platform/base/StartupTimes.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"

namespace eng {

namespace {

std::atomic<long long> g_micros[StartupTimes::kSteps];
std::atomic<bool> g_done{false};
constexpr const char* kNames[StartupTimes::kSteps] = {"window", "sound", "scene", "pictures", "fonts"};

// The process's start on the boot-time clock, from /proc (field 22 of stat, in
// clock ticks); where it cannot be read, the first call stands in for it.
double ProcessStartSeconds() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Fields from the 3rd (state) on; the start time is the 22nd.
    for (int i = 3; i <= 22 && fields >> field; ++i)
      if (i == 22) return double(std::stoll(field)) / double(sysconf(_SC_CLK_TCK));
  }
  return -1;
}

double BootSeconds() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

void StartupTimes::Add(Step step, std::chrono::steady_clock::time_point since) {
  if (g_done.load(std::memory_order_relaxed)) return;
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - since);
  g_micros[step].fetch_add(us.count(), std::memory_order_relaxed);
}

double StartupTimes::SinceProcessStart() {
  static const double start = [] {
    double s = ProcessStartSeconds();
    return s >= 0 ? s : BootSeconds();
  }();
  return (BootSeconds() - start) * 1000.0;
}

bool StartupTimes::FirstFrameDone() { return g_done.load(); }

void StartupTimes::FirstFrame() {
  if (g_done.exchange(true)) return;
  std::string line = "start: first frame after " + std::to_string(std::lround(SinceProcessStart())) + " ms (";
  for (int i = 0; i < kSteps; ++i) {
    if (i) line += ", ";
    line += std::string(kNames[i]) + " " + std::to_string(std::lround(double(g_micros[i].load()) / 1000.0));
  }
  Log::Info(line + ")");
}

}  // namespace eng
