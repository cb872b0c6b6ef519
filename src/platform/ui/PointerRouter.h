#pragma once
// Routes the mouse and every touch to the UI: sources queue what happened
// (positions in screen pixels from the top left) and the frame's input step
// delivers it. Down, enter and exit go to the top-most element hit; up goes
// to the element that took that pointer's down, wherever it is released;
// click follows an up over the element that took the down.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace eng {

class SceneObject;

class PointerRouter {
 public:
  // The router of the running engine, which owns it (see base/Service.h).
  static PointerRouter& Get();
  PointerRouter();

  void Down(int pointer, Vec2 screenPixels);
  void Move(int pointer, Vec2 screenPixels);
  void Up(int pointer, Vec2 screenPixels);
  void Leave(int pointer);  // the mouse left the window
  // The pointer was taken away (the window lost focus): its element hears the
  // up, but nothing is clicked.
  void Cancel(int pointer);
  // Delivers what was queued, in order, then follows elements that moved
  // under a resting mouse. Called by the backend in the frame's input step.
  void Dispatch();
  // Forgets every pointer and queued event (a new engine, a lost focus).
  void Reset();

  bool IsDown(int pointer) const;
  Vec2 Position(int pointer) const;  // last known, pixels from the top left
  int DownCount() const;             // pointers held down now
  // Pointer presses delivered so far (touches and clicks, wherever they land).
  uint64_t PressCount() const { return presses_; }

  // The object that would take a pointer event at a point: the top-most
  // element hit, or its nearest parent with a pointer handler; nullptr when
  // nothing there takes pointers.
  static SceneObject* HandlerAt(Vec2 screenPixels);

 private:
  enum class Kind { Down, Move, Up, Leave, Cancel };
  struct Event {
    Kind kind;
    int pointer;
    Vec2 position;
  };
  struct Pointer {
    int id = 0;
    Vec2 position{0, 0};
    bool down = false;
    bool inside = true;
    ObjectRef hover;
    ObjectRef pressed;
  };
  Pointer& Find(int id);
  void Forget(int id);
  void Deliver(const Event& e);
  void Release(const Event& e, bool click);
  void Hover(Pointer& p, SceneObject* target);

  std::vector<Event> queue_, delivering_;
  std::vector<Pointer> pointers_;
  uint64_t presses_ = 0;
};

}  // namespace eng
