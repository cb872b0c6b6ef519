#pragma once
// Fits a label's text to its box, as it is drawn: at the label's own size
// when it fits; else smaller, down to a floor (a share of its size); then,
// where the box holds two lines at the floor, broken to the box's width; else
// cut with an ellipsis ("…") where it still fits. A label that wraps by
// itself is fitted by its height. A box without a width (or a height) is not
// fitted. Measuring is the caller's: the device's text measure, or in the
// tests the window's own text renderer.
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Math.h"
#include "platform/render/TextRequest.h"

namespace eng {

struct TextFit {
  std::string text;   // the text to draw (the label's, or cut with an ellipsis)
  float scale = 1;    // screen pixels per reference pixel, the label's scale or less
  int wrapWidth = 0;  // screen pixels; 0: lines break only at "\n"
  bool fits = true;   // false: even cut to its first letter it overflows
};

struct TextFitAsk {
  std::string_view text;
  std::string_view font;
  int fontSize = 48;
  float scale = 1;       // the label's scale (its canvas's)
  bool wrap = false;     // the label breaks lines to its box by itself
  float lineSpacing = 1;
  TextAlign align = TextAlign::Center;
  Vec2 box{0, 0};        // screen pixels
  float minFontScale = 0.6f;
};

// Width and height in screen pixels of a request, as drawn.
using TextMeasure = std::function<Vec2(const TextRequest& request)>;

TextFit FitText(const TextFitAsk& ask, const TextMeasure& measure);

// The longest start of text that `fits` with an ellipsis after it, cut
// between letters and outside <size> tags (a size tag left open is closed);
// empty when not even its first letter does.
std::string CutToFit(std::string_view text, const std::function<bool(const std::string& cut)>& fits);

}  // namespace eng
