// The pacer on a made-up clock: each frame works for a given share of the
// interval, then waits what the pacer says; a frame's length is from its
// start to the next frame's start.
#include "platform/time/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using eng::FramePacer;

namespace {

constexpr double kInterval = 1.0 / 60;

// Lengths of the frames after the first, in intervals.
std::vector<double> FrameLengths(const std::vector<double>& work, bool vsync = false, double lateWake = 0) {
  FramePacer pacer(kInterval);
  double start = 0;
  std::vector<double> lengths;
  for (size_t i = 0; i < work.size(); ++i) {
    double now = start + work[i] * kInterval;
    double wait = pacer.WaitAfter(now, vsync);
    double next = now + wait + (wait > 0 ? lateWake * kInterval : 0);
    if (i > 0) lengths.push_back((next - start) / kInterval);
    start = next;
  }
  return lengths;
}

void ExpectLengths(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "frame " << i + 1;
}

TEST(FramePacerTest, AnOverrunIsFollowedAtOnceAndTheScheduleStartsAgainFromIt) {
  struct Case {
    double overrun;
  } cases[] = {{1.2}, {3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrun);
    // Quick frames are held to the interval; the overrun lasts only its own
    // work; the frames after it keep whole intervals again.
    ExpectLengths(FrameLengths({0.3, 0.3, c.overrun, 0.3, 0.5, 0.3}), {1, c.overrun, 1, 1, 1});
    // Overruns in a row: each frame lasts its work, none an interval more.
    ExpectLengths(FrameLengths({0.3, c.overrun, c.overrun, c.overrun, 0.2}), {c.overrun, c.overrun, c.overrun, 1});
  }
}

TEST(FramePacerTest, APresentThatWaitedForTheDisplayIsNotPacedAgain) {
  FramePacer pacer(kInterval);
  // Presents that return on the display's beat, a late one among them.
  double now = 0;
  for (double length : {0.0, 1.0, 1.0, 1.02, 2.0, 1.0, 0.98}) {
    now += length * kInterval;
    EXPECT_EQ(pacer.WaitAfter(now, true), 0) << now;
  }
  // A still frame after them (nothing presented) keeps to the interval from the last present.
  EXPECT_NEAR(pacer.WaitAfter(now + 0.002, false), kInterval - 0.002, 1e-12);
}

TEST(FramePacerTest, PresentsThatClaimVsyncButReturnAtOnceArePacedAfterAll) {
  // Each frame works a fifth of the interval and its present does not wait:
  // within a few frames the pacer holds them to the interval.
  std::vector<double> lengths = FrameLengths(std::vector<double>(40, 0.2), true);
  ExpectLengths({lengths.end() - 10, lengths.end()}, std::vector<double>(10, 1.0));
}

TEST(FramePacerTest, AWakeUpLateByLessThanTheSlackDoesNotDriftThePace) {
  // Each sleep ends a tenth of an interval late; the slots stay where they were.
  ExpectLengths(FrameLengths({0.2, 0.2, 0.2, 0.2}, false, 0.1), {1.1, 1.0, 1.0});
}

}  // namespace
