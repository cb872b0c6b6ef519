#pragma once
// Where the window was and how large, and whether it filled the screen: kept
// in the settings store under "window.x", "window.y", "window.width",
// "window.height" and "window.fullscreen", so the next run opens it the same
// way. Sizes are in window points; the position is that of the window's top
// left on the desktop. While full screen, the windowed place is kept.
#include <optional>
#include <vector>

namespace eng {

struct DisplayArea {
  int x = 0, y = 0, width = 0, height = 0;
};

struct WindowPlacement {
  int width = 0, height = 0;
  std::optional<int> x, y;  // none: centred
  bool fullscreen = false;

  // The stored placement; none when the settings have no window section (a
  // file from an older game, or the first run).
  static std::optional<WindowPlacement> Stored();
  void Store() const;

  // This placement made to fit the displays there are now: a position on no
  // display is dropped (the window is centred) and a size larger than every
  // display shrinks to the largest.
  WindowPlacement FitTo(const std::vector<DisplayArea>& displays) const;
};

}  // namespace eng
