#pragma once
// Plays nothing and keeps the timing: a voice plays for its clip's length in
// unscaled game time (for ever when looping), and every call is recorded.
// Used without a sound device and by the headless backend. Once a clip has
// played, playing it again allocates nothing, as on the real device.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace eng {

class Clock;

class SilentAudioDevice : public AudioDevice {
 public:
  struct Call {
    std::string_view what;  // "play", "stop", "volume", "pause", "resume"
    std::string_view clip;  // the clip's path, for play (kept by the device)
    float volume = 0;
    bool loop = false, music = false;
  };

  SilentAudioDevice();
  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(bool paused) override;

  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  int PlayingCount() const;
  void Record(bool on) { recording_ = on; }
  // The clock whose unscaled time the voices keep; without one, time stands at 0.
  void UseClock(const Clock* clock) { clock_ = clock; }

 private:
  struct Voice {
    uint32_t generation = 0;
    double endsAt = 0;  // unscaled seconds; a looping voice never ends
    bool loop = false, music = false, active = false;
    float volume = 1;
  };
  double Now() const;
  const Voice* Find(VoiceId id) const;
  void Note(const Call& call);
  std::string_view KeptPath(const std::string& path);

  const Clock* clock_ = nullptr;
  std::vector<Voice> voices_;
  std::vector<Call> calls_;
  std::set<std::string, std::less<>> paths_;  // every clip path played, for the record's views
  uint32_t nextGeneration_ = 1;
  double pausedAt_ = -1;
  bool recording_ = true;
};

// One engine's sound output (see base/Service.h): the backend's device, or
// else a silent one on the engine's clock.
struct AudioOutput {
  SilentAudioDevice silent;
  AudioDevice* device = nullptr;
};

}  // namespace eng
