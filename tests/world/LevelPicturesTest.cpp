// A level entered the way a player enters it (the map, the loading screen)
// has every picture it shows made while it loads: the headless backend counts
// the pictures a window would rasterise, and none is made once the level
// shows, through a bot's run with its hazards, catches, jumps and lost lives.
#include <gtest/gtest.h>

#include <string>

#include "bot/AutoPlayer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/scene/Scenes.h"
#include "world/SceneRunFixture.h"

namespace world_test {
namespace {

class LevelPicturesTest : public scrolling_test::SceneRunTest {
 protected:
  LevelPicturesTest() : SceneRunTest("Entry") {}
  const eng::RecordingRenderDevice& Drawing() { return static_cast<eng::HeadlessBackend&>(*backend_).Drawing(); }
};

TEST_F(LevelPicturesTest, ALevelLoadedBehindTheLoadingScreenRasterisesNothingOnceItShows) {
  struct Level {
    const char* name;
    const char* pick;  // the keys that pick it on the map
  } levels[] = {{"Street", "330 key tap Return\n"}, {"Rooftops", "320 key tap Right\n330 key tap Return\n"}};
  for (const Level& level : levels) {
    // The splash, the privacy pop-up, PLAY, then the level's pin.
    Script(std::string("20 key tap Return\n120 key tap Up\n140 key tap Return\n200 key tap Return\n") + level.pick);
    options_.autoplay = bot::AutoPlayer::kDefaultReaction;
    options_.seed = 7;
    Start();
    int frames = 0;
    while (eng::Scenes::ActiveName() != level.name && frames++ < 900) Run(1);
    ASSERT_EQ(eng::Scenes::ActiveName(), level.name);
    const int prepared = Drawing().PreparedCount(), firstShown = Drawing().FirstShownCount();
    EXPECT_GE(prepared, 40) << level.name << ": the level's pictures were made while it loaded";
    Run(60 * 90);
    EXPECT_EQ(Drawing().FirstShownCount() - firstShown, 0) << level.name << ": pictures made as they first showed";
    EXPECT_GT(Drawing().Frames(), 5000) << level.name;
    EXPECT_EQ(Errors(), "") << level.name;
    session_.reset();
    std::filesystem::remove_all(dir_ / "data");
  }
}

}  // namespace
}  // namespace world_test
