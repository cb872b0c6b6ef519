#pragma once
// The desktop's ad network: a stand-in for the phone's SDK with the same
// threads and timing. Its own worker thread reports ready `ready` seconds
// after the start and ends a load `load` seconds after the request; a
// fraction `fill` of loads succeeds, drawn from its own random stream so the
// game's draws stay the same. Reports go through the mailbox as an SDK's
// callbacks do.
//
// Two clocks: headless, the worker runs in lock-step with the frames on the
// runner's unscaled time (at the first step of each frame the main thread
// hands it the frame's time and waits until it has posted what fell due, which
// the frame then hears; a frame where nothing falls due leaves it asleep), so equal seed,
// script and frame time give equal traces; in the window it runs on real time.
//
// Show opens the test advert (TestAdvertScreen): full window, every pointer
// taken, the game's named buttons held back, FocusLost on opening and
// FocusGained on closing, as a phone's advert screen does. An advert is used
// up by showing it.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/bridges/AdNetwork.h"
#include "platform/scene/Ref.h"

namespace eng {

class Clock;
class TestAdvertScreen;

struct SimulatedAdSettings {
  double ready = 1.5;  // seconds from the start to the ready report
  double load = 3;     // seconds from a load request to its end
  double fill = 1;     // share of loads that succeed, 0..1
  bool never = false;  // the SDK never reports ready
};

class SimulatedAdNetwork : public AdNetwork {
 public:
  // With a clock: lock-step on its unscaled time; without: real time.
  SimulatedAdNetwork(MainThreadMailbox& mailbox, SimulatedAdSettings settings, uint64_t seed,
                     const Clock* lockstep);
  ~SimulatedAdNetwork() override;

  bool Showing() const override;
  void PollInput() override;
  // The test advert was closed (its screen calls this).
  void AdvertClosed();

 protected:
  void StartSdk() override;
  bool SdkHasLoaded() const override;
  void SdkLoad() override;
  void SdkShow() override;

 private:
  double Now() const;  // seconds on this network's clock
  void Work();
  void DoWhatIsDue(std::unique_lock<std::mutex>& lock);
  bool FillDraw();
  std::optional<double> NextDeadline() const;

  const SimulatedAdSettings settings_;
  const Clock* lockstep_;
  const double realStart_;
  uint64_t random_;

  mutable std::mutex mutex_;
  std::condition_variable wake_, caughtUp_;
  double now_ = 0;             // lock-step: the time the worker was handed
  uint64_t handed_ = 0, done_ = 0;
  bool stop_ = false;
  std::optional<double> readyAt_, loadEndsAt_;
  bool loaded_ = false;
  bool showing_ = false;
  std::thread worker_;
  Ref<TestAdvertScreen> screen_;
};

}  // namespace eng
