#pragma once
// How much text one label lays out and draws. A language line of a hundred
// thousand characters would take gigabytes as one texture: texts are cut to
// kMaxLabelCharacters code points, the last of them an ellipsis, and a rendered
// text is at most kMaxTextSide pixels on either side.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr size_t kMaxLabelCharacters = 1000;
inline constexpr int kMaxTextSide = 8192;

// The code points of UTF-8 text (continuation bytes are not counted).
size_t CodePointCount(std::string_view text);
// text cut to at most `limit` code points, the last an ellipsis, when it is
// longer; false (and out untouched) when it fits.
bool CutText(std::string_view text, size_t limit, std::string& out);

}  // namespace eng
