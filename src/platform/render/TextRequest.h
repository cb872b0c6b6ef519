#pragma once
// What a text label asks the drawing backend to render: spans of one text at
// their sizes (from the <size=N> tag), a font, wrapping and alignment. The
// backend shapes and rasterises it once, white on transparent, and the label
// tints it when drawn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace eng {

enum class TextAlign { Left, Center, Right };
template <> struct EnumNames<TextAlign> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"Left", "Center", "Right"};
};

struct TextSpan {
  std::string text;  // UTF-8; "\n" breaks the line
  float size = 0;    // font size in reference pixels
};

struct TextRequest {
  const std::vector<TextSpan>* spans = nullptr;
  std::string_view font;   // asset path without extension ("fonts/DejaVuSans-Bold")
  float scale = 1;         // screen pixels per reference pixel
  int wrapWidth = 0;       // screen pixels; 0 breaks lines only at "\n"
  TextAlign align = TextAlign::Center;
  float lineSpacing = 1;   // times the font's line height
};

struct TextImage {
  uint32_t handle = 0;     // 0: nothing was rendered
  int width = 0, height = 0;
};

}  // namespace eng
