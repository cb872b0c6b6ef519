#include "platform/base/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <version>

namespace eng {

namespace {

// Scientific "d.ddde+XX" with `digits` significant digits, as printf makes it.
struct Decimal {
  char digits[24];
  int count = 0;
  int exponent = 0;  // of the first digit
  bool negative = false;
};

Decimal ToDecimal(double value, int precision) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  return d;
}

void TrimZeros(Decimal& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// The next number up (in magnitude) with the same count of digits.
Decimal NextUp(Decimal d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';
    ++d.exponent;
  }
  return d;
}

size_t Scientific(const Decimal& d, char* out) {
  size_t n = 0;
  if (d.negative) out[n++] = '-';
  out[n++] = d.digits[0];
  if (d.count > 1) {
    out[n++] = '.';
    for (int i = 1; i < d.count; ++i) out[n++] = d.digits[i];
  }
  n += size_t(std::snprintf(out + n, 8, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent)));
  return n;
}

size_t Fixed(const Decimal& d, char* out, size_t room) {
  size_t n = 0;
  auto put = [&](char c) {
    if (n < room) out[n] = c;
    ++n;
  };
  if (d.negative) put('-');
  if (d.exponent < 0) {
    put('0');
    put('.');
    for (int i = 0; i < -d.exponent - 1; ++i) put('0');
    for (int i = 0; i < d.count; ++i) put(d.digits[i]);
    return n;
  }
  for (int i = 0; i <= d.exponent || i < d.count; ++i) {
    if (i == d.exponent + 1) put('.');
    put(i < d.count ? d.digits[i] : '0');
  }
  return n;
}

// The locale's decimal point turned back into '.'.
void PointToDot(std::string& text) {
  const char* point = std::localeconv()->decimal_point;
  if (!point || std::strcmp(point, ".") == 0) return;
  size_t at = text.find(point);
  if (at != std::string::npos) text.replace(at, std::strlen(point), ".");
}

}  // namespace

size_t WriteShortestPortable(double value, char* out) {
  if (value == 0) {
    const bool negative = std::signbit(value);
    std::memcpy(out, negative ? "-0" : "0", negative ? 2 : 1);
    return negative ? 2 : 1;
  }
  auto readsBack = [value](const Decimal& d) {
    char text[40];
    text[Scientific(d, text)] = 0;
    return std::strtod(text, nullptr) == value;
  };
  // The nearest decimal of each length, shortest first. Just above a power of
  // two the interval that reads back is wider upwards, so there the next
  // decimal up may read back when the nearest (below) does not.
  Decimal d;
  for (int precision = 1; precision <= 17; ++precision) {
    d = ToDecimal(value, precision);
    if (readsBack(d)) break;
    Decimal up = NextUp(d);
    if (readsBack(up)) {
      d = up;
      break;
    }
  }
  TrimZeros(d);
  char sci[kShortestLength];
  const size_t sciLength = Scientific(d, sci);
  char fixed[kShortestLength];
  size_t fixedLength = Fixed(d, fixed, sizeof fixed);
  // A whole number padded with zeros has as many digits as its exact value,
  // which is nearer: the library writes that one.
  if (d.exponent >= d.count - 1 && fixedLength <= sciLength)
    fixedLength = size_t(std::snprintf(fixed, sizeof fixed, "%.0f", value));
  if (fixedLength <= sciLength) {
    std::memcpy(out, fixed, fixedLength);
    return fixedLength;
  }
  std::memcpy(out, sci, sciLength);
  return sciLength;
}

bool ReadFloatPortable(std::string_view text, float& out) {
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  std::string_view body = text.front() == '-' ? text.substr(1) : text;
  if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
  std::string copy(text);
  // strtof reads the locale's decimal point: hand it that one
  const char* point = std::localeconv()->decimal_point;
  if (point && std::strcmp(point, ".") != 0) {
    size_t at = copy.find('.');
    if (at != std::string::npos) copy.replace(at, 1, point);
  }
  char* end = nullptr;
  errno = 0;
  float value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

#if defined(__cpp_lib_to_chars)
size_t WriteShortest(double value, char* out) {
  auto [end, ec] = std::to_chars(out, out + kShortestLength, value);
  return ec == std::errc() ? size_t(end - out) : 0;
}
bool ReadFloat(std::string_view text, float& out) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}
#else
size_t WriteShortest(double value, char* out) { return WriteShortestPortable(value, out); }
bool ReadFloat(std::string_view text, float& out) { return ReadFloatPortable(text, out); }
#endif

namespace {

// Below 2^53 a double is a whole number of 2^-shift steps with shift >= 0,
// and that number times 10^decimals (at most 1000) still fits in 64 bits, so
// the rounding is done exactly in integers: to nearest, ties to even, as
// printf rounds the exact binary value. A score printed every frame takes
// this path; anything else goes through printf.
constexpr int kMaxExactDecimals = 3;

bool WriteFixedExactly(double value, int decimals, std::string& out) {
  if (decimals < 0 || decimals > kMaxExactDecimals || !std::isfinite(value)) return false;
  const double magnitude = std::fabs(value);
  if (!(magnitude < 9007199254740992.0)) return false;  // 2^53
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  const uint64_t mantissa = uint64_t(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // magnitude = mantissa * 2^-shift
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const uint64_t scaled = mantissa * scale;
  uint64_t units = 0;  // of 10^-decimals, rounded
  if (shift == 0) {
    units = scaled;  // a whole number
  } else if (shift < 64) {
    units = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t(1) << shift) - 1), half = uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (units & 1))) ++units;
  }  // else below 2^-11: rounds to 0 at any of these precisions
  char text[32];
  char* p = text + sizeof text;
  for (int i = 0; i < decimals; ++i, units /= 10) *--p = char('0' + units % 10);
  if (decimals > 0) *--p = '.';
  do {
    *--p = char('0' + units % 10);
    units /= 10;
  } while (units > 0);
  if (std::signbit(value)) *--p = '-';
  out.assign(p, size_t(text + sizeof text - p));
  return true;
}

}  // namespace

std::string FixedText(double value, int decimals) {
  std::string exact;
  if (WriteFixedExactly(value, decimals, exact)) return exact;
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  PointToDot(result);
  return result;
}

}  // namespace eng
