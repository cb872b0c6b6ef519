// Test entry: the terminal log is muted (tests read the log through LogCapture).
#include <gtest/gtest.h>

#include "platform/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::SetTerminalEnabled(std::getenv("NL_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
