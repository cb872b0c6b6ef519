#pragma once
// --record FILE: what a window run reacted to, written as an input script that
// `--headless --input FILE` replays: each frame's time step, every named
// button, key, gamepad button and pointer edge as its source reported it, the
// screen's size whenever it changes, and every focus and background change.
//
//   InputRecorder recorder;
//   recorder.Open(path, error);
//   each frame: recorder.BeginFrame(n, dt); ... run frame n ...
//   recorder.Close();
#include <cstdio>
#include <string>

namespace app {

class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Opens the file and starts listening to the running engine's sources.
  bool Open(const std::string& path, std::string& error);
  // Frame `frame` is about to run for `dt` seconds (edges heard until it
  // has run are its own).
  void BeginFrame(int frame, float dt);
  // Frame `frame` ran: what is heard from now on belongs to the next one.
  void FrameRan(int frame) { frame_ = frame + 1; }
  // Stops listening; false when the file could not be written whole.
  bool Close();

 private:
  void Line(const std::string& text);

  std::FILE* file_ = nullptr;
  int frame_ = 1;
  int width_ = 0, height_ = 0;
  int lifecycleToken_ = 0;
  bool failed_ = false;
};

}  // namespace app
