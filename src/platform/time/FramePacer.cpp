#include "platform/time/FramePacer.h"

namespace eng {

double FramePacer::WaitAfter(double now, bool displayPaced) {
  if (!started_ || displayPaced) {
    started_ = true;
    slotStart_ = now;
    return 0;
  }
  const double due = slotStart_ + interval_;
  if (now >= due) {  // overran its slot: the next frame starts now, and the slots from it
    slotStart_ = now;
    return 0;
  }
  slotStart_ = due;  // the slot as scheduled, so that a late wake-up does not drift the pace
  return due - now;
}

}  // namespace eng
