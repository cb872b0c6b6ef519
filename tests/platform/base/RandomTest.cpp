#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/base/Random.h"

using eng::Random;

TEST(RandomTest, RangesFollowTheirBoundsAndASeedRepeats) {
  eng::Engine engine;  // the random source belongs to it
  Random::Seed(7);
  int first = Random::Range(0, 1000);
  Random::Seed(7);
  EXPECT_EQ(Random::Range(0, 1000), first);
  EXPECT_EQ(Random::Range(5, 5), 5);   // an empty range gives a
  EXPECT_EQ(Random::Range(9, 2), 9);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);  // the upper bound is excluded
    sawLow |= v == -2;
    float f = Random::Range(4.0f, 1.0f);  // reversed: still between the two
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 4.0f);
    auto p = Random::InsideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.0f);
  }
  EXPECT_TRUE(sawLow);
}
