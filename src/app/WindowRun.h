#pragma once
#include "app/InputScript.h"
#include "app/RunOptions.h"

namespace app {
// Runs the game in a real window; returns the process exit status.
int RunWindowed(const RunOptions& options);
}  // namespace app
