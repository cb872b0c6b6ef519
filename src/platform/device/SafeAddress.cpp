/*
 * Copies an address byte by byte, writing each byte that a URL cannot hold as "%" and two hex
 * digits.
 */
#include "platform/device/SafeAddress.h"

#include <cstring>

namespace eng {

namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool UrlHolds(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the string's closing zero, so a zero byte must be ruled out first.
  return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr;
}

}  // namespace

std::string SafeAddress(std::string_view address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(address.size());
  for (size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    // Only the "%" needs this test; its two digits pass UrlHolds on their own. In "50% a" the "%"
    // has no digits after it, so the result is "50%25%20a".
    const bool escape = c == '%' && i + 2 < address.size() && IsHex(address[i + 1]) && IsHex(address[i + 2]);
    if (UrlHolds(c) || escape) {
      out += c;
      continue;
    }
    // Unsigned, so that a byte such as 0xC3 gives the indices 12 and 3 ("%C3") and not a negative
    // one.
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

}  // namespace eng
