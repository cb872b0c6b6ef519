// The game binary: headless runs for tests and simulation, or the window.
#include <malloc.h>

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/Version.h"
#include "app/WindowRun.h"
#include "platform/assets/Assets.h"

int main(int argc, char** argv) {
  // Pictures' pixels are large blocks made and freed at scene changes: kept
  // out of the heap, they go back to the system when freed instead of staying
  // resident (the default threshold grows to 32 MB after the first free).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  app::RunOptions options;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "ninelives: %s\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::HelpText().c_str());
    return 0;
  }
  if (options.version) {
    std::printf("ninelives %s\n", app::Version());
    return 0;
  }
  if (options.assetsDir.empty()) {
    std::string tried;
    options.assetsDir = eng::Assets::FindRoot(tried);
    if (options.assetsDir.empty()) {
      std::fprintf(stderr, "ninelives: no game assets in %s (reinstall the game, or give --assets DIR)\n",
                   tried.c_str());
      return 2;
    }
  }
  return options.headless ? app::RunHeadless(options) : app::RunWindowed(options);
}
