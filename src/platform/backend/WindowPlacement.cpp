#include "platform/backend/WindowPlacement.h"

#include <algorithm>

#include "platform/storage/Settings.h"

namespace eng {

namespace {

constexpr int kSmallest = 160;  // a window smaller than this is no window to play in
// A stored position is kept when this much of the window's top left (where
// its title bar is) lies on a display, so the player can still grab it.
constexpr int kGrab = 48;

bool OnDisplay(int x, int y, const DisplayArea& d) {
  return x + kGrab <= d.x + d.width && y + kGrab <= d.y + d.height && x >= d.x - kGrab && y >= d.y;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Stored() {
  if (!Settings::HasKey("window.width") || !Settings::HasKey("window.height")) return std::nullopt;
  WindowPlacement p;
  p.width = Settings::GetInt("window.width");
  p.height = Settings::GetInt("window.height");
  if (p.width < kSmallest || p.height < kSmallest) return std::nullopt;
  if (Settings::HasKey("window.x") && Settings::HasKey("window.y")) {
    p.x = Settings::GetInt("window.x");
    p.y = Settings::GetInt("window.y");
  }
  p.fullscreen = Settings::GetInt("window.fullscreen") != 0;
  return p;
}

void WindowPlacement::Store() const {
  auto set = [](const char* key, int value) {
    if (!Settings::HasKey(key) || Settings::GetInt(key) != value) Settings::SetInt(key, value);
  };
  set("window.width", width);
  set("window.height", height);
  if (x && y) {
    set("window.x", *x);
    set("window.y", *y);
  }
  set("window.fullscreen", fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::FitTo(const std::vector<DisplayArea>& displays) const {
  WindowPlacement p = *this;
  int widest = 0, tallest = 0;
  for (const DisplayArea& d : displays) {
    widest = std::max(widest, d.width);
    tallest = std::max(tallest, d.height);
  }
  if (widest > 0 && tallest > 0) {
    p.width = std::clamp(p.width, std::min(kSmallest, widest), widest);
    p.height = std::clamp(p.height, std::min(kSmallest, tallest), tallest);
  }
  if (p.x && p.y &&
      std::none_of(displays.begin(), displays.end(), [&](const DisplayArea& d) { return OnDisplay(*p.x, *p.y, d); })) {
    p.x.reset();
    p.y.reset();
  }
  return p;
}

}  // namespace eng
