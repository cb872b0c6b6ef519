#pragma once
// Number formats of the HUD, the same in every locale: a dot before the
// decimals and, where grouped, commas between thousands.
#include <string>

namespace game {

// Two decimals, no grouping: 1234.5 -> "1234.50".
std::string FormatTwoDecimals(double value);
// Two decimals, thousands grouped: 1234567.891 -> "1,234,567.89".
std::string FormatGroupedTwoDecimals(double value);

}  // namespace game
