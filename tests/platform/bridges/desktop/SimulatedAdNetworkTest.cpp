// The desktop's simulated ad network: its timing in lock-step and on real
// time, its fill from a stream of its own, and the rules every network keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/bridges/desktop/SimulatedAdNetwork.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

namespace {

struct Probe : eng::Component {};

class SimulatedAdNetworkTest : public testing_support::EngineTest {
 protected:
  eng::SimulatedAdNetwork& Install(eng::SimulatedAdSettings settings, bool lockstep = true, uint64_t seed = 7) {
    engine.SetAdNetwork(std::make_unique<eng::SimulatedAdNetwork>(engine.GetMailbox(), settings, seed,
                                                                  lockstep ? &engine.GetClock() : nullptr));
    return static_cast<eng::SimulatedAdNetwork&>(*engine.GetAdNetwork());
  }
  // Frames until the condition holds; the game time then, or -1.
  template <class F> double TimeWhen(F&& condition, double limit = 30) {
    while (engine.GetClock().Now() < limit) {
      Frame();
      if (condition()) return engine.GetClock().Now();
    }
    return -1;
  }
  std::vector<eng::AdNotice> notices;
  void Listen(eng::AdNetwork& ads) {
    ads.OnNotice(nullptr, [this](eng::AdNotice n, const std::string&) { notices.push_back(n); });
  }
};

TEST_F(SimulatedAdNetworkTest, InLockStepReadyAndLoadsFollowTheRunnersTime) {
  auto& ads = Install({.ready = 1, .load = 3});
  Listen(ads);
  ads.RequestLoad();  // before ready: nothing
  ads.Initialize();
  ads.Initialize();
  EXPECT_TRUE(log.Contains("ads: the ad network is already started; initialising again does nothing"));
  EXPECT_NEAR(TimeWhen([&] { return ads.Initialized(); }), 1.0, 1.5 / 60);
  EXPECT_FALSE(ads.IsLoaded());
  const double asked = engine.GetClock().Now();
  ads.RequestLoad();
  ads.RequestLoad();  // one load at a time
  EXPECT_NEAR(TimeWhen([&] { return ads.IsLoaded(); }) - asked, 3.0, 1.5 / 60);
  Frames(3);
  EXPECT_EQ(notices, (std::vector<eng::AdNotice>{eng::AdNotice::Ready, eng::AdNotice::Loaded}));
}

TEST_F(SimulatedAdNetworkTest, TheFillShareDrawsFromItsOwnStream) {
  auto outcomes = [this](uint64_t seed) {
    notices.clear();
    auto& ads = Install({.ready = 0, .load = 0, .fill = 0.5}, true, seed);
    Listen(ads);
    ads.Initialize();
    Frame();
    std::vector<eng::AdNotice> seen;
    for (int i = 0; i < 200; ++i) {
      ads.RequestLoad();
      Frame();
      if (ads.IsLoaded()) {  // take it away by showing nothing: a fresh network per run is simpler
        seen.push_back(eng::AdNotice::Loaded);
        engine.SetAdNetwork(nullptr);
        auto& next = Install({.ready = 0, .load = 0, .fill = 0.5}, true, seed + uint64_t(i) + 1);
        next.Initialize();
        Frame();
        return std::make_pair(seen, i);
      }
      seen.push_back(eng::AdNotice::Failed);
    }
    return std::make_pair(seen, 200);
  };
  eng::Random::Seed(5);
  const uint32_t expectedDraw = eng::Random::NextU32();
  eng::Random::Seed(5);
  auto a = outcomes(11);
  auto b = outcomes(11);
  EXPECT_EQ(a, b);  // the same seed, the same fills
  EXPECT_EQ(eng::Random::NextU32(), expectedDraw);  // the game's stream untouched
  int loaded = 0, tries = 0;
  for (uint64_t seed = 0; seed < 40; ++seed) {
    auto [seen, index] = outcomes(seed * 1000);
    tries += int(seen.size());
    loaded += seen.back() == eng::AdNotice::Loaded ? 1 : 0;
  }
  EXPECT_GT(loaded, 30);             // half the loads fill: a fill comes within a few tries
  EXPECT_LT(tries, 40 * 6);
}

TEST_F(SimulatedAdNetworkTest, NeverReadyMeansNoCountingNoLoadNoShow) {
  auto& ads = Install({.never = true});
  Listen(ads);
  ads.Initialize();
  EXPECT_EQ(TimeWhen([&] { return ads.Initialized(); }, 20), -1);
  ads.RequestLoad();
  ads.Show();
  Frames(60);
  EXPECT_FALSE(ads.IsLoaded());
  EXPECT_TRUE(notices.empty());
}

TEST_F(SimulatedAdNetworkTest, OnRealTimeTheWorkerReportsWithoutFrames) {
  auto& ads = Install({.ready = 0.05, .load = 0.05}, false);
  ads.Initialize();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(ads.Initialized());  // posted, heard at the next frame
  Frame();
  EXPECT_TRUE(ads.Initialized());
  ads.RequestLoad();
  for (int i = 0; i < 200 && !ads.IsLoaded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(ads.IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, ListenersOfGoneComponentsAreDroppedAndLateOnesHearReady) {
  eng::TypeRegistry::Get().Add<Probe>("AdsListenerProbe");
  auto& ads = Install({.ready = 0.5, .load = 1});
  eng::SceneObject* owner = eng::CreateObject("Owner");
  Probe* probe = owner->Add<Probe>();
  int gone = 0, late = 0;
  ads.OnReady(probe, [&] { ++gone; });
  ads.Initialize();
  eng::Destroy(owner);
  Frame();
  ASSERT_GT(TimeWhen([&] { return ads.Initialized(); }), 0);
  EXPECT_EQ(gone, 0);
  ads.OnReady(nullptr, [&] { ++late; });
  EXPECT_EQ(late, 0);
  Frame();
  EXPECT_EQ(late, 1);
  Frames(5);
  EXPECT_EQ(late, 1);
}

TEST_F(SimulatedAdNetworkTest, AReportAfterTheNetworkWentIsIgnored) {
  auto& ads = Install({.ready = 0, .load = 1});
  ads.Initialize();
  Frame();  // the worker posts ready in this frame's first step, and the frame hears it
  ASSERT_TRUE(ads.Initialized());
  ads.RequestLoad();
  for (int i = 0; i < 59; ++i) Frame();
  // The load ends in the next frame's first step; the network goes before the mailbox runs.
  engine.GetMailbox().Post([this] { engine.SetAdNetwork(nullptr); }, "removing the network");
  Frames(5);
  EXPECT_EQ(engine.GetAdNetwork(), nullptr);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

}  // namespace
