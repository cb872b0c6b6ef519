// The street with the bot playing, in a real window (SDL's dummy video
// driver, drawing in software) and headless as the fairness run plays it:
// once warm, a frame of the game, its drawing and the distance text's layout
// included, makes no allocation of ours, nor does a bird caught meanwhile (its
// flight and its sound reuse their objects).
#include <gtest/gtest.h>

#include <cstdlib>

#include "bot/AutoPlayer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/base/Trace.h"
#include "support/AllocationCounter.h"
#include "world/SceneRunFixture.h"

namespace world_test {
namespace {

struct PickupCounter : eng::TraceSink {
  int pickups = 0;
  void Record(std::string_view kind, std::initializer_list<eng::TraceField>) override { pickups += kind == "pickup"; }
};

class StreetWindowAllocationTest : public scrolling_test::SceneRunTest {
 protected:
  StreetWindowAllocationTest() : SceneRunTest("Street") {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

TEST_F(StreetWindowAllocationTest, ASteadyFrameAllocatesNothingOfOursBirdCatchesIncluded) {
  for (const bool window : {true, false}) {
    SCOPED_TRACE(window ? "in a window" : "headless");
    session_.reset();  // the session closes its backend
    options_.dataDir = (dir_ / (window ? "data-window" : "data-headless")).string();
    options_.headless = !window;
    options_.drawHeadless = false;
    // A small window of the same shape sees the same street, quicker.
    options_.width = 320;
    options_.height = 180;
    options_.sizeGiven = true;
    options_.seed = 3;  // birds caught at frames 419, 1128, 1378, 3440, 3590, 3944 and 5583
    options_.autoplay = bot::AutoPlayer::kDefaultReaction;
    backend_ = window ? eng::CreateSdlBackend() : eng::CreateHeadlessBackend();
    session_ = std::make_unique<app::GameSession>(options_);
    ASSERT_TRUE(session_->Start(backend_.get())) << session_->Error();
    // The headless backend's list of sound calls is the tests' record, not the game's.
    if (!window) static_cast<eng::HeadlessBackend&>(*backend_).Sound().Record(false);
    PickupCounter counter;
    eng::TraceSink* before = eng::Trace::Sink();
    eng::Trace::SetSink(&counter);
    // The countdown, the first catches, every pooled copy's first turn (its
    // first activation wakes it: not a steady frame, the first speed bonus's
    // at frame 4841 too) and every picture's first showing; the pools and
    // lists at their working sizes.
    Run(5100);
    ASSERT_EQ(counter.pickups, 6);
    const int drawnBefore = window ? static_cast<eng::SdlBackend&>(*backend_).DrawnFrames() : 0;
    const size_t allocations = testing_support::AllocationsDuring([&] { Run(600); });
    eng::Trace::SetSink(before);
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(counter.pickups, 7) << "a bird caught while counting";
    if (window) {
      EXPECT_GT(static_cast<eng::SdlBackend&>(*backend_).DrawnFrames() - drawnBefore, 500) << "the frames were drawn";
    }
    EXPECT_TRUE(session_->Bot()->Deaths().empty());
  }
}

}  // namespace
}  // namespace world_test
