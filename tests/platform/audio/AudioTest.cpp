// Clip lengths read without a sound device, and audio sources on the silent device's timing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/AppLifecycle.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

// Appends v in little-endian order, lowest byte first: 16 in four bytes becomes 10 00 00 00. From
// the ninth byte on it adds zeros, because shifting a 64-bit value by 64 or more is undefined; the
// 12-byte run in Ogg relies on this.
void Put(std::vector<unsigned char>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? (unsigned char)(v >> (8 * i)) : 0);
}
// Appends the characters without the closing zero, as chunk and page tags need.
void Put(std::vector<unsigned char>& out, const char* s) {
  while (*s) out.push_back((unsigned char)*s++);
}

// A PCM WAV of silence: rate, channels, 16-bit samples, frames.
std::vector<unsigned char> Wav(int rate, int channels, int frames) {
  std::vector<unsigned char> w;
  // Two bytes a sample: 11025 mono frames make 22050 bytes.
  uint32_t data = uint32_t(frames * channels * 2);
  // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36. The
  // order of these fields is the file format and cannot be changed.
  Put(w, "RIFF"), Put(w, 36 + data, 4), Put(w, "WAVEfmt "), Put(w, 16, 4), Put(w, 1, 2), Put(w, channels, 2);
  Put(w, rate, 4), Put(w, rate * channels * 2, 4), Put(w, channels * 2, 2), Put(w, 16, 2), Put(w, "data");
  Put(w, data, 4);
  w.resize(w.size() + data, 0);
  return w;
}

// The two Ogg pages the length is read from: the Vorbis identification header and a last page.
std::vector<unsigned char> Ogg(int rate, uint64_t samples) {
  std::vector<unsigned char> o;
  Put(o, "OggS"), o.push_back(0), o.push_back(2), Put(o, 0, 8), Put(o, 1, 4), Put(o, 0, 4), Put(o, 0, 4);
  o.push_back(1), o.push_back(30);  // one segment of 30 bytes
  // The identification packet must fill the 30 bytes announced above: 1 + 6 + 4 + 1 + 4 + 12 + 1 +
  // 1.
  o.push_back(1), Put(o, "vorbis"), Put(o, 0, 4), o.push_back(2), Put(o, rate, 4), Put(o, 0, 12), o.push_back(0xB8),
      o.push_back(1);
  // The last page carries the sample count as its position, and the length is that count divided
  // by the rate: 144000 / 48000 is 3 seconds. Checksum fields stay zero in both pages.
  Put(o, "OggS"), o.push_back(0), o.push_back(4), Put(o, samples, 8), Put(o, 1, 4), Put(o, 1, 4), Put(o, 0, 4);
  o.push_back(1), o.push_back(4), Put(o, 0, 4);
  return o;
}

// Writes small sound files to a temporary folder and makes it the asset root, so the expected
// lengths follow from the numbers given here.
class AudioTest : public testing_support::PresentationTest {
 protected:
  AudioTest() {
    folder = std::filesystem::temp_directory_path() / ("nl_audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "audio");
    // Length is frames divided by rate, whatever the channels: 11025 / 22050 is 0.5 s, and 88200 /
    // 44100 is 2 s in stereo.
    Write("audio/half_second.wav", Wav(22050, 1, 11025));
    Write("audio/stereo.wav", Wav(44100, 2, 88200));
    Write("audio/tune.ogg", Ogg(48000, 48000 * 3));
    // Starts like a WAV but ends before any format or data, so the file is found and cannot be
    // read.
    Write("audio/broken.wav", {'R', 'I', 'F', 'F'});
    Assets::SetRoot(folder.string());
  }
  ~AudioTest() override {
    Assets::SetRoot(NL_ASSET_DIR);
    std::filesystem::remove_all(folder);
  }
  void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(folder / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  }
  // The source is returned without being started, so a test can set its fields before playing it.
  AudioSource* MakeSource(const char* clip) {
    auto* s = CreateObject("Speaker")->Add<AudioSource>();
    s->clip = AudioClip::Load(clip);
    return s;
  }
  std::filesystem::path folder;
};

TEST_F(AudioTest, ReadsClipLengthsWithoutASoundDevice) {
  struct Case {
    const char* path;
    float seconds;
  } cases[] = {{"audio/half_second", 0.5f}, {"audio/stereo", 2.0f}, {"audio/tune", 3.0f}};
  for (const Case& c : cases) {
    AudioClipRef clip = AudioClip::Load(c.path);
    ASSERT_TRUE(clip) << c.path;
    EXPECT_NEAR(clip->Length(), c.seconds, 1e-4f) << c.path;
  }
  EXPECT_EQ(AudioClip::Load("audio/broken"), nullptr);
  EXPECT_TRUE(testing_support::Mentions(log, "cannot read the sound"));
  // A missing file and an unreadable one both give null; only the log tells them apart.
  EXPECT_EQ(AudioClip::Load("audio/none"), nullptr);
  EXPECT_TRUE(testing_support::Mentions(log, "no sound 'audio/none'"));
}

TEST_F(AudioTest, TheGeneratedSoundsHaveTheirLengths) {
  // Replaces the temporary root set by the constructor, and so has to come before the load.
  Assets::SetRoot(NL_ASSET_DIR);
  AudioClipRef music = AudioClip::Load("audio/music_street");
  ASSERT_TRUE(music);
  // Eight bars of four beats are 32 beats, and 32 * 60 / 96 is 20 seconds.
  EXPECT_NEAR(music->Length(), 20.0f, 0.1f);  // eight bars at 96 beats a minute
  EXPECT_EQ(music->Channels(), 2);
}

TEST_F(AudioTest, ASourcePlaysForItsClipsLengthThenStops) {
  AudioSource* s = MakeSource("audio/half_second");
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  Frames(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(s->IsPlaying());
  // Ten more frames bring the time to 0.6 s, past the clip's 0.5 s.
  Frames(10, 0.02f);
  EXPECT_FALSE(s->IsPlaying());

  s->loop = true;
  s->Play();
  // Two seconds, four times the clip's length, so only looping can keep it playing.
  Frames(100, 0.02f);
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());

  const auto& calls = backend.Sound().Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].what, "play");
  EXPECT_EQ(calls[0].clip, "audio/half_second");
  // The looped play is expected as the second entry, so the first play running out leaves none of
  // its own.
  EXPECT_TRUE(calls[1].loop);
  EXPECT_EQ(calls.back().what, "stop");
}

TEST_F(AudioTest, PlaysOnEnableStopsOnDisableAndCarriesVolumeChanges) {
  AudioSource* s = MakeSource("audio/stereo");
  s->playOnEnable = true;
  s->volume = 0.3f;
  // The source was added before playOnEnable was set, so it is switched off and on again to be
  // enabled with the flag in place.
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(backend.Sound().Calls().back().volume, 0.3f, 1e-6f);
  s->volume = 0.8f;
  // A changed volume reaches the device with the next frame, not at the assignment.
  Frame();
  EXPECT_EQ(backend.Sound().Calls().back().what, "volume");
  s->Object().SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(backend.Sound().Calls().back().what, "stop");
}

TEST_F(AudioTest, OneMusicAtATimeAndNothingPlaysWhileInTheBackground) {
  AudioSource* first = MakeSource("audio/stereo");
  AudioSource* second = MakeSource("audio/stereo");
  AudioSource* effect = MakeSource("audio/half_second");
  first->music = second->music = true;
  first->loop = second->loop = true;
  first->Play();
  effect->Play();
  second->Play();
  // Starting the second music stops the first; the effect is not marked as music and plays on.
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(effect->IsPlaying());

  AppLifecycle::Post(AppEvent::EnteredBackground);
  Frames(50, 0.02f);  // a second away: the effect is held, not finished
  AppLifecycle::Post(AppEvent::EnteredForeground);
  Frame(0.02f);
  EXPECT_TRUE(effect->IsPlaying());
  // The entry before the last is the pause, so only one more call followed it on the return to the
  // foreground.
  EXPECT_EQ(backend.Sound().Calls()[backend.Sound().Calls().size() - 2].what, "pause");
  // No frame ran before the pause, so almost the whole half second was left; 0.6 s more finishes
  // it.
  Frames(30, 0.02f);
  EXPECT_FALSE(effect->IsPlaying());
}

}  // namespace
