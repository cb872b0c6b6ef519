#include "platform/ui/TextLimits.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"

namespace eng {

namespace {
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t CodePointCount(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += !Continues(c);
  return count;
}

bool CutText(std::string_view text, size_t limit, std::string& out) {
  if (limit == 0 || CodePointCount(text) <= limit) return false;
  size_t kept = 0, end = 0;
  for (; end < text.size(); ++end) {
    if (Continues(text[end])) continue;
    if (kept == limit - 1) break;
    ++kept;
  }
  out.assign(text.substr(0, end));
  out += kEllipsis;
  return true;
}

bool IsCutText(std::string_view text, size_t limit) {
  return text.ends_with(kEllipsis) && CodePointCount(text) == limit;
}

int FontPixels(float size, float scale) {
  return std::clamp(ClampedTo<int>(std::round(size * scale)), 1, kMaxFontPixels);
}

bool WithinTextBounds(int width, int height) {
  return width <= kMaxTextSide && height <= kMaxTextSide && int64_t(width) * int64_t(height) <= kMaxTextPixels;
}

bool SurelyWithinTextBounds(size_t codePoints, int fontPixels, float lineSpacing) {
  const double em = 4.0 * fontPixels;
  const double width = double(codePoints) * em;
  const double height = double(codePoints + 1) * em * std::max(1.0, double(std::fabs(lineSpacing)));
  return width <= kMaxTextSide && height <= kMaxTextSide && width * height <= double(kMaxTextPixels);
}

}  // namespace eng
