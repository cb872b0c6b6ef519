#pragma once
// The size of what is drawn, in pixels (on a high-density display these are
// device pixels, not window points). The backend sets it when it opens and
// whenever the window changes size.
namespace eng {

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // set by the backend
};

}  // namespace eng
