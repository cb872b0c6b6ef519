#pragma once
#include "app/RunOptions.h"

namespace app {
// Runs the game without a window at a fixed frame time; returns the exit status
// (0 after the frames ran, 2 when the run could not start).
int RunHeadless(const RunOptions& options);
}  // namespace app
