#pragma once
// A display for the window benchmarks: the one the process was given, else a
// virtual X server (Xvfb, 1280x720) started for the run and stopped at exit.
namespace bench {

// True when a window can be opened; says on standard error what it did.
bool EnsureDisplay();

}  // namespace bench
