// The timer wheel hands an entry out in the first frame whose time reached its
// due time, whatever the times are: near, past the wheel's span, negative,
// NaN or far beyond any bucket number.
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "platform/time/TimerWheel.h"

using eng::TimerWheel;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kNever = -1;

struct WheelCase {
  const char* name;
  double due;
  std::vector<double> frameTimes;  // the time of frames 1, 2, ...
  int popsInFrame;                 // kNever: still waiting after the last
};

const WheelCase kCases[] = {
    {"within the wheel", 0.5, {0.25, 0.49, 0.5, 0.75}, 3},
    {"sixty frames make a second", 1.0, {59 / 60.0, 60 / 60.0}, 2},
    {"past the wheel's span", 20.0, {7.9, 8.1, 19.99, 20.0}, 4},
    {"already past", -1.0, {0.0}, 1},
    {"at once, when NaN", kNaN, {0.0}, 1},
    {"not yet at the last frame", 2.0, {1.0, 1.99}, kNever},
    {"a huge due time", 3e38, {1.0, 1e6, 1e38, 3e38}, 4},
    {"a frame past the span and the far entry", 9.0, {1.0, 3e38}, 2},
    {"a huge frame time", 1.0, {0.5, 3e38}, 2},
    {"an infinite frame time", 1.0, {0.5, kInf}, 2},
    {"an infinite due time", kInf, {3e38, kInf}, 2},
};

class TimerWheelTest : public testing::TestWithParam<WheelCase> {};

TEST_P(TimerWheelTest, HandsTheEntryOutInTheFirstFrameThatReachedIt) {
  const WheelCase& c = GetParam();
  TimerWheel<int> wheel;
  wheel.Insert(c.due, 0, 7);
  int popped = kNever;
  for (size_t i = 0; i < c.frameTimes.size(); ++i) {
    int frame = int(i) + 1;
    wheel.PopDue(c.frameTimes[i], uint64_t(frame), [&](int payload) {
      EXPECT_EQ(payload, 7);
      EXPECT_EQ(popped, kNever) << "handed out twice";
      popped = frame;
    });
  }
  EXPECT_EQ(popped, c.popsInFrame);
  EXPECT_EQ(wheel.Count(), c.popsInFrame == kNever ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Times, TimerWheelTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WheelCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

// Entries keep their order across the far heap and the wheel, and a huge time
// in between leaves the wheel usable.
TEST(TimerWheelOrder, HandsOutInTimeOrderAcrossTheSpanAndAHugeFrameTime) {
  TimerWheel<int> wheel;
  wheel.Insert(30.0, 0, 3);
  wheel.Insert(0.1, 0, 1);
  wheel.Insert(9.0, 0, 2);
  wheel.Insert(1e300, 0, 9);
  std::vector<int> order;
  auto collect = [&](int payload) { order.push_back(payload); };
  wheel.PopDue(1.0, 1, collect);
  wheel.PopDue(3e38, 2, collect);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  wheel.Insert(3e38 + 1e30, 2, 4);
  wheel.PopDue(1e299, 3, collect);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(wheel.Count(), 1u);  // 1e300 s is still to come
}

}  // namespace
