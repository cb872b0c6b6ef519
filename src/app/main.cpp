// The game binary: headless runs for tests and simulation, or the window.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"

int main(int argc, char** argv) {
  app::RunOptions options;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "ninelives: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::Usage());
    return 0;
  }
  return options.headless ? app::RunHeadless(options) : app::RunWindowed(options);
}
