// The sound output opened in the background: music asked for meanwhile plays
// once it is open, and music as large as the street's is streamed, not decoded.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/backend/sdl/SdlAudioDevice.h"

using namespace eng;

namespace {

TEST(SdlAudioDeviceTest, MusicAskedForWhileOpeningPlaysOnceOpenAndLargeMusicIsStreamed) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (std::string(std::getenv("SDL_AUDIODRIVER")) != "dummy") GTEST_SKIP() << "needs SDL's dummy sound driver";
  Engine engine;
  Assets::SetRoot(NL_ASSET_DIR);
  auto music = AudioClip::Load("audio/music_street");
  auto jump = AudioClip::Load("audio/jump");
  ASSERT_TRUE(music && jump);

  SdlAudioDevice device;
  device.OpenInBackground();
  VoiceId tune = device.Play({music.get(), 0.5f, true, true});
  ASSERT_TRUE(tune);
  EXPECT_TRUE(device.IsPlaying(tune));
  std::string error;
  ASSERT_TRUE(device.Settle(error)) << error;
  EXPECT_TRUE(device.IsPlaying(tune));
  EXPECT_EQ(Mix_PlayingMusic(), 1);  // from the file, a piece at a time
  EXPECT_EQ(Mix_Playing(0), 0);      // not a decoded chunk on the music channel

  VoiceId effect = device.Play({jump.get(), 1, false, false});
  EXPECT_TRUE(device.IsPlaying(effect));
  EXPECT_TRUE(device.IsPlaying(tune));
  device.Stop(tune);
  EXPECT_FALSE(device.IsPlaying(tune));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  device.Close();
}

}  // namespace
