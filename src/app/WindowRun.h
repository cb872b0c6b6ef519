#pragma once
#include "app/InputScript.h"
#include "app/RunOptions.h"

namespace app {
// Runs the game in a real window; returns the process exit status.
int RunWindowed(const RunOptions& options);
// Hands a pointer command of the --input script to the UI, as a touch
// (pointer 0) at the next frame's input step; headless runs route it the same way.
void RouteScriptPointer(const PointerCommand& command);
}  // namespace app
