#pragma once
// The size of what is drawn, in pixels (on a high-density display these are
// device pixels, not window points). The backend sets it when it opens and
// whenever the window changes size.
namespace eng {

// One engine's screen size (see base/Service.h); the headless runner's
// default until a backend says otherwise.
struct ScreenState {
  int width = 1280;
  int height = 720;
};

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // set by the backend
};

}  // namespace eng
