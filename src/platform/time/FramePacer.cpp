#include "platform/time/FramePacer.h"

namespace eng {

namespace {
constexpr double kMeanWeight = 0.1;     // of the newest frame in the running mean
constexpr double kWaitingPresent = 0.75;  // presents that wait keep frames near a whole interval
}  // namespace

double FramePacer::WaitAfter(double now, bool displayPaced) {
  if (!started_) {
    started_ = true;
    slotStart_ = frameStart_ = now;
    return 0;
  }
  if (displayPaced) {
    pacedLength_ += kMeanWeight * ((now - frameStart_) - pacedLength_);
    displayPaced = pacedLength_ >= kWaitingPresent * interval_;
  }
  const double due = slotStart_ + interval_;
  if (displayPaced || now >= due) {  // paced already, or overran its slot: the next frame starts now, the slots from it
    slotStart_ = frameStart_ = now;
    return 0;
  }
  slotStart_ = frameStart_ = due;  // the slot as scheduled, so that a late wake-up does not drift the pace
  return due - now;
}

}  // namespace eng
