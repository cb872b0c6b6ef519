// The portable number forms give the bytes the standard library gives, so a
// trace written where there is no floating-point to_chars compares exactly.
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace eng {
namespace {

std::string Library(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

std::string Portable(double v) {
  char buf[kShortestLength];
  return std::string(buf, WriteShortestPortable(v, buf));
}

TEST(NumberText, ShortestMatchesTheLibraryOnChosenValues) {
  const double values[] = {0.0, -0.0, 1.0, -1.5, 0.1, 0.0001, 0.001, 1e-5, 123456.0, 1e15, 1e16, 1e21, 1e22,
                           1.0 / 3.0, 2.0 / 3.0, 0.016666668, 1.0f / 60.0f, 100.0, 12.5e-7, 5e-324,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                           9007199254740993.0, 0.30000000000000004, 123.456, -7e-10};
  for (double v : values) EXPECT_EQ(Portable(v), Library(v)) << v;
}

TEST(NumberText, ShortestMatchesTheLibraryOnPowersOfTwoAndRandomBits) {
  // Powers of two have the uneven rounding intervals.
  for (int e = -1074; e <= 1023; ++e) {
    double v = std::ldexp(1.0, e);
    ASSERT_EQ(Portable(v), Library(v)) << "2^" << e;
  }
  std::mt19937_64 bits(7);
  for (int i = 0; i < 60000; ++i) {
    uint64_t b = bits();
    double v;
    std::memcpy(&v, &b, sizeof v);
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(Portable(v), Library(v)) << i;
    // and values a game sees: frame times, positions, speeds
    float f = float(int32_t(b >> 40)) / 4096.0f;
    ASSERT_EQ(Portable(f), Library(f)) << f;
  }
}

TEST(NumberText, ReadFloatAcceptsWhatFromCharsAccepts) {
  const char* texts[] = {"1", "1.5", "-2", ".5", "5.", "1e3", "1e", "+1", " 1", "1 ", "0x10", "inf", "nan", "", "-", "abc", "3.4e39"};
  for (const char* t : texts) {
    float library = -1, portable = -1;
    auto [end, ec] = std::from_chars(t, t + std::strlen(t), library);
    const bool libraryOk = ec == std::errc() && end == t + std::strlen(t);
    const bool portableOk = ReadFloatPortable(t, portable);
    EXPECT_EQ(portableOk, libraryOk) << '"' << t << '"';
    if (libraryOk && portableOk && !std::isnan(library)) {
      EXPECT_EQ(portable, library) << t;
    }
  }
}

TEST(NumberText, FixedTextRoundsAsPrintf) {
  EXPECT_EQ(FixedText(2.675, 2), "2.67");  // 2.675 is just below in binary
  EXPECT_EQ(FixedText(0.125, 2), "0.12");  // ties go to even
  EXPECT_EQ(FixedText(-1234.5, 2), "-1234.50");
  EXPECT_EQ(FixedText(1e20, 2), "100000000000000000000.00");
  // Every precision and magnitude gives printf's bytes: ties, signed zeros,
  // tiny values, the edge of exact integers and random scores.
  std::vector<double> values = {0.0, -0.0, 0.005, 0.015, 0.0049999, -0.001, 1e-300, 5e-324, 0.5, 1.5, 2.5,
                                 999.995, 9007199254740991.0, 9007199254740992.0, 4503599627370495.5, 123456.785};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> power(-20, 60);
  for (int i = 0; i < 4000; ++i) values.push_back(std::ldexp(unit(random), power(random)));
  for (int i = 0; i < 1000; ++i) values.push_back(double(i) / 8 + 0.005 * (i % 3));  // ties and near-ties
  for (double v : values) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
      EXPECT_EQ(FixedText(v, decimals), expected) << decimals << " decimals of " << v;
    }
  }
}

}  // namespace
}  // namespace eng
