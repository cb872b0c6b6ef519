#include "platform/render/Screen.h"

#include "platform/base/Service.h"

namespace eng {

namespace {
ScreenState& S() { return ServiceSlot<ScreenState>::Get("the screen"); }
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

void Screen::SetSize(int width, int height) {
  // A minimised window reports zero; keep a drawable size so divisions hold.
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
}

}  // namespace eng
