#pragma once
// How much text one label lays out and draws. A language line of a hundred
// thousand characters would take gigabytes as one texture: texts are cut to
// kMaxLabelCharacters code points, the last of them an ellipsis, and then to
// what fits kMaxTextSide pixels on either side and kMaxTextPixels in all, as
// measured before anything is rasterised. A font is opened at most
// kMaxFontPixels high, so that one glyph stays small beside those bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

inline constexpr size_t kMaxLabelCharacters = 1000;
inline constexpr int kMaxTextSide = 8192;
inline constexpr int64_t kMaxTextPixels = int64_t(1) << 24;  // 64 MB as 32-bit pixels
inline constexpr int kMaxFontPixels = 1024;

// The code points of UTF-8 text (continuation bytes are not counted).
size_t CodePointCount(std::string_view text);
// text cut to at most `limit` code points, the last an ellipsis, when it is
// longer; false (and out untouched) when it fits.
bool CutText(std::string_view text, size_t limit, std::string& out);
// A text of `limit` code points ending in the ellipsis CutText puts there:
// the cut was made (and said) by whoever read it.
bool IsCutText(std::string_view text, size_t limit);

// The pixel size a span's font opens at: its size times the scale, rounded,
// from 1 to kMaxFontPixels.
int FontPixels(float size, float scale);
// Whether a text laid out this large (screen pixels) may be rasterised.
bool WithinTextBounds(int width, int height);
// True when a text of this many code points, none drawn larger than
// fontPixels, is within the bounds however it is laid out (no glyph is four
// times as wide, or a line four times as tall, as its font size), so that it
// need not be measured first.
bool SurelyWithinTextBounds(size_t codePoints, int fontPixels, float lineSpacing);

}  // namespace eng
