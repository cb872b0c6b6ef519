// The silent device's record: a warm clip plays again without allocating,
// and the record still names a clip that is gone.
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioDevice.h"
#include "support/AllocationCounter.h"

namespace audio_test {
namespace {

TEST(SilentAudioDeviceTest, AWarmClipPlaysWithoutAllocatingAndTheRecordOutlivesIt) {
  eng::SilentAudioDevice device;
  auto clip = eng::AudioClip::Describe("audio/a_path_longer_than_a_short_string", "", 0.5f);
  device.Stop(device.Play({clip.get()}));  // warm: the path is kept, a voice made
  const size_t allocations = testing_support::AllocationsDuring([&] {
    for (int i = 0; i < 100; ++i) device.Stop(device.Play({clip.get(), 0.5f}));
  });
  EXPECT_EQ(allocations, 0u);
  clip.reset();
  ASSERT_GE(device.Calls().size(), 2u);
  const auto& play = device.Calls()[device.Calls().size() - 2];
  EXPECT_EQ(play.what, "play");
  EXPECT_EQ(play.clip, "audio/a_path_longer_than_a_short_string");
  EXPECT_EQ(device.Calls().back().what, "stop");
}

}  // namespace
}  // namespace audio_test
