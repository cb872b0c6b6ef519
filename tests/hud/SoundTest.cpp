// The sound manager, the background music hand-over, the stored sound switch
// and the persistent singleton bases.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "hud/BackgroundMusic.h"
#include "hud/HudTypes.h"
#include "hud/PersistentBackgroundMusic.h"
#include "hud/SoundButton.h"
#include "hud/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"
#include "world/WorldTypes.h"

namespace {

using game::BackgroundMusic;
using game::SoundButton;
using game::SoundManager;

// The audio device and the settings store are reached through static calls, so each test gets its
// own: a silent device whose recorded calls can be counted, and a store in a fresh folder. Helpers
// only build objects or store values; a test runs frames itself to let the components start.
class SoundTest : public testing_support::EngineTest {
 protected:
  SoundTest() {
    game::RegisterCoreTypes();
    game::RegisterHudTypes();
    game::RegisterWorldTypes();
    eng::AudioDevice::SetCurrent(&device);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test runs of other builds, at the same time, apart.
    folder = std::filesystem::temp_directory_path() /
             ("nl_sound_" + std::to_string(::getpid()) + "_" + info->name());
    // A folder left by an interrupted run could hold a stored switch, which would spoil the tests
    // that start with nothing stored.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    eng::Settings::Open(folder.string());
  }
  // Detaches the device before the member is destroyed, and closes the store before its folder is
  // deleted.
  ~SoundTest() override {
    eng::AudioDevice::SetCurrent(nullptr);
    eng::Settings::Close();
    std::filesystem::remove_all(folder);
  }

  // The image and the button component are added ahead of the SoundButton on the same object. The
  // fixture's image pointer follows the latest button made, so a test with two buttons would see
  // only the second one's sprite.
  SoundButton* AddButton() {
    eng::SceneObject* o = world().CreateObject("SoundButton");
    image = o->Add<eng::UiImage>();
    o->Add<eng::UiButton>();
    auto* button = o->Add<SoundButton>();
    button->on = onSprite;
    button->off = offSprite;
    return button;
  }
  // The clip is assigned after the component has been added, so it is there for the first frame
  // but not yet during Add. Tests therefore look for playback only after a frame.
  BackgroundMusic* AddMusic(const eng::AudioClipRef& clip) {
    auto* music = world().CreateObject("Music")->Add<BackgroundMusic>();
    music->SoundClip = clip;
    return music;
  }
  // What the store holds on disk, read afresh.
  int StoredOnDisk() {
    eng::Settings::Close();
    eng::Settings::Open(folder.string());
    // The default of -1 keeps a missing key apart from a stored 0, which means off.
    return eng::Settings::GetInt("soundOn", -1);
  }
  // Counts the play calls for this clip since the test began, matched by path. A restart adds one,
  // so the result tells a fresh start from music that merely went on.
  int Plays(const eng::AudioClipRef& clip) const {
    int n = 0;
    for (const auto& call : device.Calls()) n += call.what == "play" && call.clip == clip->Path();
    return n;
  }
  static int SourcesOn(const eng::SceneObject& o) {
    std::vector<eng::AudioSource*> sources;
    o.GetAll(sources);
    return int(sources.size());
  }
  // Call this before the sound button's first frame, so that the value is there when the switch is
  // read. A failed save ends only this helper, not the test that called it.
  void StoreSoundOn(int value) {
    eng::Settings::SetInt("soundOn", value);
    ASSERT_TRUE(eng::Settings::Save());
  }

  eng::SilentAudioDevice device;
  std::filesystem::path folder;
  eng::UiImage* image = nullptr;
  eng::SpriteRef onSprite = eng::Sprite::Describe("sprites/hud/sound_on", "", {128, 128});
  eng::SpriteRef offSprite = eng::Sprite::Describe("sprites/hud/sound_off", "", {128, 128});
  // The last argument is the clip's length in seconds. Both music clips outlast the few frames a
  // test runs, so no music ends by itself.
  eng::AudioClipRef street = eng::AudioClip::Describe("audio/music_street", "", 20);
  eng::AudioClipRef other = eng::AudioClip::Describe("audio/music_other", "", 12);
};

TEST_F(SoundTest, AFirstStartWithNothingStoredIsSoundOnAndStoresNothing) {
  AddButton();
  Frame();
  EXPECT_TRUE(SoundManager::Instance()->MusicOn);
  EXPECT_TRUE(SoundManager::Instance()->SfxOn);
  EXPECT_EQ(image->sprite, onSprite);
  EXPECT_FALSE(eng::Settings::HasKey("soundOn"));
  // Checks the disk as well as the key: reading the default must not create a settings file.
  EXPECT_FALSE(std::filesystem::exists(eng::Settings::FilePath()));
}

TEST_F(SoundTest, TwoPressesStoreOffThenOnAtOnceAndRestartTheMusicFromItsBeginning) {
  AddMusic(street);
  SoundButton* button = AddButton();
  Frames(2);
  eng::AudioSource* music = SoundManager::Instance()->GetBackgroundMusic();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->volume, 0.3f);
  EXPECT_TRUE(music->loop);

  button->Switch();
  // Read right after the press with no frame between, so the press itself has to save.
  EXPECT_EQ(StoredOnDisk(), 0);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(SoundManager::Instance()->SfxOn);
  EXPECT_EQ(image->sprite, offSprite);

  Frames(5);
  button->Switch();
  EXPECT_EQ(StoredOnDisk(), 1);
  EXPECT_TRUE(music->IsPlaying());
  // One play call from the start of the scene and one from the second press.
  EXPECT_EQ(Plays(street), 2);  // a fresh start, not a resume
  EXPECT_EQ(image->sprite, onSprite);
}

TEST_F(SoundTest, AStoredTwoCountsAsOffAndTheNextPressStoresOne) {
  // Only a stored 1 means on. Treating any non-zero value as on would fail here, and so would
  // flipping by subtraction, as 1 - 2 gives -1 instead of the expected 1.
  StoreSoundOn(2);
  SoundButton* button = AddButton();
  Frame();
  EXPECT_FALSE(SoundManager::Instance()->MusicOn);
  EXPECT_FALSE(SoundManager::Instance()->SfxOn);
  EXPECT_EQ(image->sprite, offSprite);
  button->Switch();
  EXPECT_EQ(StoredOnDisk(), 1);
}

TEST_F(SoundTest, MusicHandedOverWhileOffIsNotRegisteredAndTheNextMusicPlaysOnceOn) {
  StoreSoundOn(0);
  SoundButton* button = AddButton();
  // The button takes up the stored off state in this frame, before any music exists to be handed
  // over.
  Frame();
  AddMusic(street);
  Frame();
  EXPECT_EQ(SoundManager::Instance()->GetBackgroundMusic(), nullptr);
  EXPECT_EQ(Plays(street), 0);

  button->Switch();  // on again: nothing is registered, so nothing starts
  Frame();
  EXPECT_EQ(Plays(street), 0);

  // Gives the first music some age, so that the next one replaces it. Two made in the same frame
  // would both stay.
  Frames(3);
  AddMusic(other);
  Frame();
  ASSERT_NE(SoundManager::Instance()->GetBackgroundMusic(), nullptr);
  EXPECT_EQ(SoundManager::Instance()->GetBackgroundMusic()->clip, other);
  EXPECT_EQ(Plays(other), 1);
}

TEST_F(SoundTest, ASecondMusicWithTheRegisteredClipLeavesTheMusicUntouched) {
  // Made in the same frame, neither copy is older, so both stay.
  BackgroundMusic* first = AddMusic(street);
  BackgroundMusic* second = AddMusic(street);
  Frames(3);
  EXPECT_EQ(Plays(street), 1);
  // The sum is checked because it does not matter which of the two copies holds the source, only
  // that the other has none.
  EXPECT_EQ(SourcesOn(first->Object()) + SourcesOn(second->Object()), 1);
  ASSERT_NE(SoundManager::Instance()->GetBackgroundMusic(), nullptr);
  EXPECT_TRUE(SoundManager::Instance()->GetBackgroundMusic()->IsPlaying());
}

TEST_F(SoundTest, TheNewestBackgroundMusicReplacesTheOlderOne) {
  // Held by a Ref, which turns false once its component is destroyed. A raw pointer could not be
  // tested for that.
  eng::Ref<BackgroundMusic> older = AddMusic(street);
  Frames(10);
  EXPECT_EQ(BackgroundMusic::Instance(), older.Get());
  eng::Ref<BackgroundMusic> newer = AddMusic(other);
  // No frame has run since the second music was added, so the older one has to go during Add
  // itself.
  EXPECT_FALSE(older);
  EXPECT_EQ(BackgroundMusic::Instance(), newer.Get());
  EXPECT_EQ(newer->Object().SceneId(), eng::kScenePersistent);
  Frame();
  EXPECT_EQ(SoundManager::Instance()->GetBackgroundMusic()->clip, other);
  EXPECT_EQ(Plays(other), 1);
}

TEST_F(SoundTest, LaterCopiesOfAPersistentSingletonRemoveThemselves) {
  auto* first = world().CreateObject("Sound")->Add<SoundManager>();
  eng::SceneObject* secondObject = world().CreateObject("Sound again");
  secondObject->Add<SoundManager>();
  // The opposite of the background music's rule: the first copy stays and the later one is marked
  // destroyed during its own Add. The object is inspected before any frame runs, and the pointer
  // returned by Add is left unused.
  EXPECT_TRUE(secondObject->Destroyed());
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_EQ(first->Object().SceneId(), eng::kScenePersistent);
}

TEST_F(SoundTest, TheSoundManagerIsMadeOnFirstUse) {
  SoundManager* made = SoundManager::Instance().Get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object().Name(), "SoundManager");
  EXPECT_EQ(made->Object().SceneId(), eng::kScenePersistent);
  EXPECT_EQ(SoundManager::Instance(), made);
}

TEST_F(SoundTest, PersistentMusicCopiesAllSurviveAndOneWithTheRegisteredClipLeaves) {
  auto* first = world().CreateObject("Music A")->Add<game::PersistentBackgroundMusic>();
  first->SoundClip = street;
  // Lets the first copy register its clip, so that the second finds the same clip already playing.
  Frame();
  eng::Ref<game::PersistentBackgroundMusic> same = world().CreateObject("Music B")->Add<game::PersistentBackgroundMusic>();
  same->SoundClip = street;
  EXPECT_FALSE(same->Object().Destroyed());  // the keep-one rule never removes them
  EXPECT_EQ(same->Object().SceneId(), eng::kScenePersistent);
  // The second copy leaves only once frames have run and its clip can be compared with the
  // registered one. The single play call shows that the music was not restarted.
  Frames(2);
  EXPECT_FALSE(same);
  EXPECT_EQ(Plays(street), 1);
}

TEST_F(SoundTest, AnEffectPlaysOnATemporaryObjectThatLivesAsLongAsItsClip) {
  Frame();
  eng::AudioClipRef jump = eng::AudioClip::Describe("audio/jump", "", 0.5f);
  eng::AudioSource* source = SoundManager::Instance()->PlaySound(jump, {1, 2, 0});
  ASSERT_NE(source, nullptr);
  // The raw pointer must not be used after the object is gone, so this Ref is what the later
  // checks ask.
  eng::Ref<eng::AudioSource> held = source;
  EXPECT_EQ(source->Object().Name(), "TempAudio");
  EXPECT_EQ(source->Object().GetTransform().Position(), eng::Vec3(1, 2, 0));
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->volume, 1.0f);
  Frames(27);  // 0.45 s
  EXPECT_TRUE(held);
  // 33 frames in all are 0.55 s, just past the clip's 0.5 s.
  Frames(6);
  EXPECT_FALSE(held);

  SoundManager::Instance()->SfxOn = false;
  EXPECT_EQ(SoundManager::Instance()->PlaySound(jump, {0, 0, 0}), nullptr);
  // The first temporary object is already gone, so finding none proves that the refused call
  // created nothing.
  EXPECT_EQ(world().FindByName("TempAudio"), nullptr);
}

}  // namespace

namespace {

// The pooled form is the same "TempAudio" object for the clip's length; once
// the clip is over it waits inactive and the next sound plays on it.
TEST_F(SoundTest, APooledEffectIsATempAudioObjectForItsClipAndThenServesTheNextOne) {
  Frame();
  eng::AudioClipRef chirp = eng::AudioClip::Describe("audio/life_shard", "", 0.5f);
  eng::AudioSource* source = SoundManager::Instance()->PlayPooledSound(chirp, {1, 2, 0});
  ASSERT_NE(source, nullptr);
  eng::Ref<eng::AudioSource> held = source;
  EXPECT_EQ(source->Object().Name(), "TempAudio");
  EXPECT_EQ(source->Object().GetTransform().Position(), eng::Vec3(1, 2, 0));
  EXPECT_TRUE(source->IsPlaying());
  Frames(27);  // 0.45 s
  EXPECT_TRUE(source->Object().ActiveInScene());
  Frames(6);
  // Unlike the plain form, the source must outlive its clip, so the raw pointer stays valid for
  // the checks below.
  ASSERT_TRUE(held);
  EXPECT_FALSE(source->Object().ActiveInScene());
  // Asks for another position than the first sound and still gets the same source back, now active
  // again.
  EXPECT_EQ(SoundManager::Instance()->PlayPooledSound(chirp, {3, 0, 0}), source);
  EXPECT_TRUE(source->Object().ActiveInScene());
  // The sound started two lines above is still running, so the pool has to answer with a different
  // source.
  EXPECT_NE(SoundManager::Instance()->PlayPooledSound(chirp, {3, 0, 0}), source) << "one still playing is not taken";
}

}  // namespace
