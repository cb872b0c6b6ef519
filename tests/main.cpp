// Test entry: the terminal log is muted (tests read the log through LogCapture),
// and rasterised pictures are cached in a folder of the run's own, not the user's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::SetTerminalEnabled(std::getenv("NL_TEST_LOG") != nullptr);
  const auto cache = std::filesystem::temp_directory_path() / ("nl-tests-cache-" + std::to_string(::getpid()));
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  int status = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  return status;
}
