#include "platform/audio/SilentAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/time/Clock.h"

namespace eng {

double SilentAudioDevice::Now() const { return clock_ ? clock_->UnscaledNow() : 0; }

namespace {
constexpr size_t kKeptCalls = 4096;
}  // namespace

// As many voices as the window's mixer has channels (32 effects and the
// music), and the record's room: both are sized once, so a steady frame that
// starts sounds allocates nothing.
SilentAudioDevice::SilentAudioDevice() {
  voices_.reserve(33);
  calls_.reserve(kKeptCalls);
}

void SilentAudioDevice::Note(const Call& call) {
  // The record would grow for ever in a long run: it keeps the last calls only,
  // in the room reserved up front.
  if (!recording_) return;
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
  calls_.push_back(call);
}

// The record outlives the clips it names, so it names them by a copy of the
// path made at the clip's first play.
std::string_view SilentAudioDevice::KeptPath(const std::string& path) {
  auto kept = paths_.find(std::string_view(path));
  if (kept == paths_.end()) kept = paths_.insert(path).first;
  return *kept;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId id) const {
  if (!id || id.index >= voices_.size()) return nullptr;
  const Voice& v = voices_[id.index];
  bool ended = !v.loop && (pausedAt_ >= 0 ? pausedAt_ : Now()) >= v.endsAt;
  return v.active && !ended && v.generation == id.generation ? &v : nullptr;
}

VoiceId SilentAudioDevice::Play(const PlayRequest& r) {
  if (!r.clip) return {};
  uint32_t index = 0;
  while (index < voices_.size() && Find({index, voices_[index].generation})) ++index;
  if (index == voices_.size()) voices_.emplace_back();
  if (r.music)  // one music at a time, as on the real device
    for (Voice& v : voices_)
      if (v.active && v.music) v.active = false;
  Voice& v = voices_[index];
  v = {nextGeneration_++, Now() + r.clip->Length(), r.loop, r.music, true, r.volume};
  if (recording_) Note({"play", KeptPath(r.clip->Path()), r.volume, r.loop, r.music});
  return {index, v.generation};
}

void SilentAudioDevice::Stop(VoiceId id) {
  if (!Find(id)) return;
  voices_[id.index].active = false;
  Note({"stop", "", 0, false, false});
}

bool SilentAudioDevice::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

void SilentAudioDevice::SetVolume(VoiceId id, float volume) {
  if (!Find(id)) return;
  voices_[id.index].volume = volume;
  Note({"volume", "", volume, false, false});
}

void SilentAudioDevice::SetPaused(bool paused) {
  if (paused == (pausedAt_ >= 0)) return;
  if (paused) {
    pausedAt_ = Now();
  } else {
    // The paused span does not count against the voices' lengths.
    double held = Now() - pausedAt_;
    for (Voice& v : voices_) v.endsAt += held;
    pausedAt_ = -1;
  }
  Note({paused ? "pause" : "resume", "", 0, false, false});
}

int SilentAudioDevice::PlayingCount() const {
  int n = 0;
  for (uint32_t i = 0; i < voices_.size(); ++i)
    if (IsPlaying({i, voices_[i].generation})) ++n;
  return n;
}

}  // namespace eng
