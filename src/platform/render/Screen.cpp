#include "platform/render/Screen.h"

namespace eng {

namespace {
// The headless runner's default until a backend says otherwise.
int g_width = 1280;
int g_height = 720;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }

void Screen::SetSize(int width, int height) {
  // A minimised window reports zero; keep a drawable size so divisions hold.
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}

}  // namespace eng
