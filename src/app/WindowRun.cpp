// Temporary until the window backend lands: the presentation engineer replaces this file.
#include "app/WindowRun.h"

#include <cstdio>

namespace app {
int RunWindowed(const RunOptions&) {
  std::fprintf(stderr, "no window backend yet: run with --headless\n");
  return 2;
}
}  // namespace app
