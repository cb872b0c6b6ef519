/*
 * Scans the text once, cutting it at each valid size tag and appending the run before the tag at
 * the size in force. With base size 48, "a<size=30>b</size>c" gives a at 48, b at 30 and c at 48.
 * A tag left open applies to the end of the text.
 */
#include "platform/ui/RichText.h"

#include "platform/base/NumberText.h"

namespace eng {

namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";

// Reads "<size=N>" at the start of rest; the tag's length, or 0.
size_t ReadOpenTag(std::string_view rest, float& size) {
  if (rest.substr(0, kOpen.size()) != kOpen) return 0;
  size_t close = rest.find('>', kOpen.size());
  if (close == std::string_view::npos) return 0;
  std::string_view number = rest.substr(kOpen.size(), close - kOpen.size());
  // Quotes around the number are optional; the length check keeps a lone quote from counting as
  // both ends.
  if (!number.empty() && number.front() == '"' && number.back() == '"' && number.size() >= 2)
    number = number.substr(1, number.size() - 2);
  float value = 0;
  // A size that is unreadable, zero or negative makes the tag plain text, and size is left
  // untouched.
  if (!ReadFloat(number, value) || value <= 0) return 0;
  size = value;
  return close + 1;
}

void Append(std::vector<TextSpan>& out, std::string_view text, float size) {
  if (text.empty()) return;
  // Neighbours of equal size are joined, so a tag that repeats the current size starts no new
  // span.
  if (!out.empty() && out.back().size == size) {
    out.back().text.append(text);
    return;
  }
  out.push_back({std::string(text), size});
}

}  // namespace

void ParseRichText(std::string_view text, float baseSize, std::vector<TextSpan>& out) {
  out.clear();
  float stack[16];
  int depth = 0;
  float size = baseSize;
  size_t plainFrom = 0, i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    float tagSize = 0;
    size_t open = ReadOpenTag(text.substr(i), tagSize);
    bool closes = depth > 0 && text.substr(i, kClose.size()) == kClose;
    if (!open && !closes) {
      // plainFrom stays put, so this "<" remains part of the current run.
      ++i;
      continue;
    }
    Append(out, text.substr(plainFrom, i - plainFrom), size);
    if (open) {
      // Saves the enclosing size, which the matching close restores.
      if (depth < 16) stack[depth++] = size;
      size = tagSize;
      i += open;
    } else {
      size = stack[--depth];
      i += kClose.size();
    }
    plainFrom = i;
  }
  Append(out, text.substr(plainFrom), size);
}

}  // namespace eng
