/*
 * The grouped form is built from the plain one, so both round alike and give the same words for
 * values that are not finite.
 */
#include "hud/NumberFormat.h"

#include <cmath>

#include "platform/base/NumberText.h"

namespace game {

std::string FormatTwoDecimals(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
  std::string text = eng::FixedText(value, 2);
  if (text == "-0.00") text = "0.00";
  return text;
}

std::string FormatGroupedTwoDecimals(double value) {
  std::string plain = FormatTwoDecimals(value);
  size_t digitsBegin = (plain[0] == '-') ? 1 : 0;
  size_t point = plain.find('.');
  if (point == std::string::npos) return plain;
  std::string grouped = plain.substr(0, digitsBegin);
  for (size_t i = digitsBegin; i < point; ++i) {
    size_t remaining = point - i;
    // For 1234567.89 the dot is at 7, so commas go in before index 1 (6 digits left) and 4 (3
    // left).
    if (i > digitsBegin && remaining % 3 == 0) grouped += ',';
    grouped += plain[i];
  }
  grouped += plain.substr(point);
  return grouped;
}

}  // namespace game
