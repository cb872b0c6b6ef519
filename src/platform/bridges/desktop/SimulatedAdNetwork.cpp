#include "platform/bridges/desktop/SimulatedAdNetwork.h"

#include <chrono>

#include "platform/base/Log.h"
#include "platform/bridges/desktop/TestAdvertScreen.h"
#include "platform/device/AppLifecycle.h"
#include "platform/time/Clock.h"

namespace eng {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Frame times summed in floating point land a hair off the deadline.
constexpr double kDueSlack = 1e-6;

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(MainThreadMailbox& mailbox, SimulatedAdSettings settings, uint64_t seed,
                                       const Clock* lockstep)
    : AdNetwork(mailbox),
      settings_(settings),
      lockstep_(lockstep),
      realStart_(SteadySeconds()),
      // Its own stream, apart from the game's: a simulated fill never moves a game draw.
      random_(seed * 0x9E3779B97F4A7C15ull + 0xA0761D6478BD642Full) {
  if (lockstep_) now_ = lockstep_->UnscaledNow();
  worker_ = std::thread([this] { Work(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
  if (TestAdvertScreen* screen = screen_.Get()) screen->Dismiss();
}

double SimulatedAdNetwork::Now() const {
  return lockstep_ ? lockstep_->UnscaledNow() : SteadySeconds() - realStart_;
}

void SimulatedAdNetwork::StartSdk() {
  if (settings_.never) {
    Log::Info("ads: the simulated ad network was told never to become ready (--ads never)");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    readyAt_ = Now() + settings_.ready;
  }
  wake_.notify_all();
}

bool SimulatedAdNetwork::SdkHasLoaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loaded_ && !showing_;
}

void SimulatedAdNetwork::SdkLoad() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (loaded_ || loadEndsAt_) return;  // one advert at a time, as the SDK keeps one
    loadEndsAt_ = Now() + settings_.load;
  }
  wake_.notify_all();
}

bool SimulatedAdNetwork::Showing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return showing_;
}

void SimulatedAdNetwork::SdkShow() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loaded_ || showing_) return;
    loaded_ = false;  // used up
    showing_ = true;
  }
  // Both live on the main thread, and the network dismisses its screen
  // (which then calls nothing) before it goes.
  screen_ = TestAdvertScreen::Open([this] { AdvertClosed(); });
  AppLifecycle::Post(AppEvent::FocusLost);
  Report(AdNotice::Opened);
  if (!screen_) AdvertClosed();  // no screen could be made: the advert ends at once
}

void SimulatedAdNetwork::AdvertClosed() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!showing_) return;
    showing_ = false;
  }
  screen_.Reset();
  AppLifecycle::Post(AppEvent::FocusGained);
  Report(AdNotice::Closed);
}

void SimulatedAdNetwork::PollInput() {
  if (!lockstep_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  now_ = lockstep_->UnscaledNow();
  // Nothing falls due this frame: the worker would wake only to sleep again,
  // and two thread switches a frame were most of a headless frame's cost.
  const std::optional<double> next = NextDeadline();
  if (!next || *next > now_ + kDueSlack) return;
  const uint64_t ticket = ++handed_;
  wake_.notify_all();
  caughtUp_.wait(lock, [&] { return done_ >= ticket || stop_; });
}

bool SimulatedAdNetwork::FillDraw() {
  // splitmix64: a fixed sequence on every platform.
  uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  const double unit = double(z >> 11) * (1.0 / 9007199254740992.0);  // [0, 1)
  return unit < settings_.fill;
}

std::optional<double> SimulatedAdNetwork::NextDeadline() const {
  std::optional<double> next = readyAt_;
  if (loadEndsAt_ && (!next || *loadEndsAt_ < *next)) next = loadEndsAt_;
  return next;
}

void SimulatedAdNetwork::DoWhatIsDue(std::unique_lock<std::mutex>&) {
  const double now = lockstep_ ? now_ : Now();
  if (readyAt_ && *readyAt_ <= now + kDueSlack) {
    readyAt_.reset();
    Report(AdNotice::Ready);
  }
  if (loadEndsAt_ && *loadEndsAt_ <= now + kDueSlack) {
    loadEndsAt_.reset();
    if (FillDraw()) {
      loaded_ = true;
      Report(AdNotice::Loaded);
    } else {
      Report(AdNotice::Failed, "no fill");
    }
  }
}

// The SDK's thread: sleeps until something falls due (or, lock-step, until
// the main thread hands it the next frame's time), then reports it.
void SimulatedAdNetwork::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (lockstep_) {
      wake_.wait(lock, [&] { return stop_ || handed_ > done_; });
      if (stop_) break;
      DoWhatIsDue(lock);
      done_ = handed_;
      caughtUp_.notify_all();
      continue;
    }
    std::optional<double> next = NextDeadline();
    if (next) {
      auto wait = std::chrono::duration<double>(*next - Now());
      wake_.wait_for(lock, wait);
    } else {
      wake_.wait(lock);
    }
    if (!stop_) DoWhatIsDue(lock);
  }
  caughtUp_.notify_all();
}

}  // namespace eng
