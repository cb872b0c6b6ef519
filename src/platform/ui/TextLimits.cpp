#include "platform/ui/TextLimits.h"

namespace eng {

namespace {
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
  out += "\xE2\x80\xA6";  // …
  return true;
}

}  // namespace eng
