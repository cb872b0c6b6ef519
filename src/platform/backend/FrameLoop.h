#pragma once
// The window's frame loop as a step function. On the desktop the program
// drives it: a step, a wait for the next frame, a step. In the browser the
// page drives it: the browser calls one step per animation frame and paces
// the frames itself, so nothing here waits, and the program's main returns
// while the game goes on.
#include <memory>

namespace eng {

class FrameLoop {
 public:
  virtual ~FrameLoop() = default;
  // One frame; false once the run is over.
  virtual bool Step() = 0;
  // Waits until the next frame is due (only where the program drives the loop).
  virtual void Pace() = 0;
  // After the last step: the process's exit status.
  virtual int Finish() = 0;

  // Runs the loop to its end and returns Finish's status; in the browser it
  // hands the loop to the page and returns 0 at once (Finish runs after the
  // last step there).
  static int Run(std::unique_ptr<FrameLoop> loop);
};

}  // namespace eng
