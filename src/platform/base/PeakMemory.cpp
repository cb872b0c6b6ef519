/*
 * Scans the status text for the peak line, whose figure is in kilobytes: 204800 comes back as
 * 200.0, a missing line as 0.
 */
#include "platform/base/PeakMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

double PeakResidentMegabytes() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kilobytes = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kilobytes = std::strtol(line + 6, nullptr, 10);
  std::fclose(f);
  return double(kilobytes) / 1024.0;
}

}  // namespace eng
