#pragma once
// When the frame loop starts its next frame. Frames keep to the display's
// interval: a frame that finishes early waits for its slot; a frame that
// overruns its slot is followed at once, and the slots start again from
// there, so an overrun never costs a further whole interval and no burst of
// frames catches up. A present that waits for the display (vsync) has paced
// the frame already: then nothing is added, as long as the presents do wait
// (some drivers accept vsync and return at once: frames that keep ending well
// inside the interval are paced here after all).
//
// The pacer only decides; the loop sleeps (the window) or hands control back
// to the display's own callback (a browser), so both call it alike:
//   double wait = pacer.WaitAfter(nowSeconds, presentedWithVsync);
namespace eng {

class FramePacer {
 public:
  explicit FramePacer(double interval = 1.0 / 60) : interval_(interval), pacedLength_(interval) {}

  // Seconds of one display frame (the refresh interval or a frame cap).
  void SetInterval(double seconds) { interval_ = seconds > 0 ? seconds : interval_; }
  double Interval() const { return interval_; }

  // Called when a frame's work is done, `now` in seconds of a steady clock;
  // returns the seconds to wait before the next frame starts (0: at once).
  // `displayPaced`: this frame's present waited for the display.
  double WaitAfter(double now, bool displayPaced);

  // Forgets the schedule (the loop was held, for example while hidden).
  void Reset() { started_ = false; }

 private:
  double interval_;
  double slotStart_ = 0;  // when the frame now ending was due to start
  double frameStart_ = 0; // when it did start
  double pacedLength_;    // running mean of the lengths of frames a present paced
  bool started_ = false;
};

}  // namespace eng
