#pragma once
// Where the time to the first frame goes: each step of the start (opening the
// window, the sound, loading the scene, rasterising pictures, opening fonts)
// adds what it took under its name, and the first presented frame reports the
// total since the process began with the steps beside it, as one log line:
//   "start: first frame after 142 ms (window 31, sound 12, scene 40, pictures 25, fonts 9)"
// Steps after the first frame are not counted.
#include <chrono>
#include <string>

namespace eng {

class StartupTimes {
 public:
  enum Step { Window, Sound, Scene, Pictures, Fonts, kSteps };

  // Adds the time since `since` to a step, until the first frame is reported.
  static void Add(Step step, std::chrono::steady_clock::time_point since);
  // Milliseconds since the process began (the kernel's start time of the process).
  static double SinceProcessStart();
  // The log line above, once; later calls do nothing.
  static void FirstFrame();
  static bool FirstFrameDone();
  // Times a step for the life of the scope.
  class Scope {
   public:
    explicit Scope(Step step) : step_(step), start_(std::chrono::steady_clock::now()) {}
    ~Scope() { Add(step_, start_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Step step_;
    std::chrono::steady_clock::time_point start_;
  };
};

}  // namespace eng
