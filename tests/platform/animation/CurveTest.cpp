// Curves: exact at their keys, smooth between them, steps and the scene-data form.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/animation/Curve.h"
#include "support/NoReferences.h"

using namespace eng;

namespace {

Curve Wave() { return Curve({{0, 0, 0, 2}, {0.5f, 1, 0, 0}, {1, 0.25f, -1, 3}}); }

float Slope(const Curve& c, float t) {
  const float h = 1e-3f;
  return (c.Evaluate(t + h) - c.Evaluate(t - h)) / (2 * h);
}

TEST(CurveTest, EvaluatesEveryKeyExactlyAndHoldsOutsideThem) {
  const Curve c = Wave();
  for (const Keyframe& k : c.Keys()) EXPECT_EQ(c.Evaluate(k.time), k.value) << "at " << k.time;
  EXPECT_EQ(c.Evaluate(-5), 0);
  EXPECT_EQ(c.Evaluate(7), 0.25f);
  EXPECT_EQ(Curve().Evaluate(0.3f), 0);
  EXPECT_EQ(Curve::Constant(4).Evaluate(9), 4);
}

TEST(CurveTest, BetweenKeysIsSmoothAndFollowsTheTangents) {
  const Curve c = Wave();
  // Leaving and arriving at each key with its own tangents, with no jump at the keys.
  EXPECT_NEAR(Slope(c, 0.001f), 2, 0.05f);
  EXPECT_NEAR(Slope(c, 0.5f), 0, 0.05f);
  EXPECT_NEAR(Slope(c, 0.999f), -1, 0.05f);
  for (float t : {0.5f, 1.0f}) {
    EXPECT_NEAR(c.Evaluate(t - 1e-4f), c.Evaluate(t), 1e-3f);
    EXPECT_NEAR(c.Evaluate(t + 1e-4f), c.Evaluate(t), 1e-3f);
  }
  // Hermite basis with tangents 2 and 0 over half a second, at its middle: 0.5 + 0.125 * 0.5 * 2.
  EXPECT_NEAR(c.Evaluate(0.25f), 0.625f, 1e-5f);
  // Flat tangents ease in and out, never overshooting between equal-tangent keys.
  const Curve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_LT(eased.Evaluate(0.1f), 0.1f);
}

TEST(CurveTest, LinearAndStepTangents) {
  Curve line({{0, 0}, {2, 4}, {3, 1}});
  line.MakeLinear();
  EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-6f);
  EXPECT_NEAR(line.Evaluate(2.5f), 2.5f, 1e-6f);
  Curve steps({{0, 1}, {1, 5}});
  steps.MakeSteps();
  EXPECT_EQ(steps.Evaluate(0.99f), 1);
  EXPECT_EQ(steps.Evaluate(1), 5);
  // Keys added out of order are kept sorted.
  Curve added;
  added.AddKey({1, 10});
  added.AddKey({0, 0});
  EXPECT_EQ(added.Keys().front().time, 0);
  EXPECT_EQ(added.Evaluate(1), 10);
}

TEST(CurveTest, ReadsAndDescribesSceneData) {
  testing_support::NoReferences ctx;
  std::string err;
  Curve c;
  ASSERT_TRUE(FieldCodec<Curve>::Read(c, nlohmann::json::parse("[[0, 0], [1, 1, 0.5, null]]"), ctx, err)) << err;
  ASSERT_EQ(c.Keys().size(), 2u);
  EXPECT_EQ(c.Keys()[1].inTangent, 0.5f);
  EXPECT_TRUE(std::isinf(c.Keys()[1].outTangent));

  Curve again;
  ASSERT_TRUE(FieldCodec<Curve>::Read(again, FieldCodec<Curve>::Describe(c), ctx, err)) << err;
  EXPECT_EQ(again.Evaluate(0.3f), c.Evaluate(0.3f));

  for (const char* bad : {"3", "[[0]]", "[[0, 1, 2]]", "[[0, \"x\"]]"}) {
    err.clear();
    EXPECT_FALSE(FieldCodec<Curve>::Read(c, nlohmann::json::parse(bad), ctx, err)) << bad;
    EXPECT_FALSE(err.empty()) << bad;
  }
}

}  // namespace
