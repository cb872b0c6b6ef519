#pragma once
// What a backend gives the frame loop: a window (or none), events, drawing,
// sound output and input feeding. backend/sdl draws in a real window;
// backend/headless draws nothing and records every call, for tests and runs
// without a screen. Both read the same pictures' sizes and sounds' lengths.
#include <memory>
#include <string>

#include "platform/EngineSystem.h"

namespace eng {

struct BackendConfig {
  std::string title = "Nine Lives";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool softwareRenderer = false;  // skip the accelerated renderer (benchmarks, broken drivers)
  bool vsync = true;
  float frameCap = 0;             // frames a second at most; 0: the display's refresh rate
  // Opens the window where the settings store says it was (WindowPlacement)
  // and keeps its place there as it moves; the width and height above are
  // the first run's, or the only ones when sizeGiven.
  bool rememberPlacement = false;
  bool sizeGiven = false;
  // The smallest the window may be made (screen points); 0: no limit.
  int minWidth = 0, minHeight = 0;
  // Whether each frame's draw list is built. A headless run that no one
  // watches (no screen, no screenshot, no test reading the list) turns it off:
  // drawing changes nothing the game reads, so the run is the same, faster.
  bool drawFrames = true;
};

class Backend : public EngineSystem {
 public:
  virtual bool Open(const BackendConfig& config) = 0;
  // Handles pending window and input events; false once the user asked to quit.
  virtual bool HandleEvents() = 0;
  // Waits as long as needed to keep to the display's pace (vsync or a frame
  // cap), never longer: called once a frame's work is done (FramePacer).
  virtual void PaceFrame() = 0;
  // Saves the last drawn frame as PNG; false with a log line on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual bool IsHeadless() const = 0;
  virtual void Close() = 0;
};

std::unique_ptr<Backend> CreateHeadlessBackend();
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace eng
