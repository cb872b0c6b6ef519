#pragma once
// A fresh engine per test, run headless at a fixed frame time, with the log captured.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  EngineTest() { eng::Random::Seed(1); }
  void Frames(int n, float dt = kDt) { engine.RunFrames(n, dt); }
  void Frame(float dt = kDt) { engine.RunFrame(dt); }
  eng::World& world() { return engine.GetWorld(); }

  eng::LogCapture log;
  eng::Engine engine;
};

}  // namespace testing_support
