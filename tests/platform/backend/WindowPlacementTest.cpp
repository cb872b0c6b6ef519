// The window's place in the settings store: none from an older file, kept
// across a save, and fitted to the displays there are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/backend/WindowPlacement.h"
#include "platform/storage/Settings.h"

using namespace eng;

namespace {

class WindowPlacementTest : public ::testing::Test {
  // Members are destroyed after the destructor's body has run, so the engine is still alive when
  // Settings::Close is called there.
  Engine engine_;  // each test its own settings store

 protected:
  WindowPlacementTest() {
    // The process id and the test's name keep tests running side by side in folders of their own.
    dir_ = std::filesystem::temp_directory_path() /
           ("nl-placement-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that broke off may have left under the same name.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~WindowPlacementTest() override {
    Settings::Close();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(WindowPlacementTest, OlderFileHasNoneAndAStoredOneSurvivesASave) {
  std::ofstream(dir_ / "settings.json") << R"({"ints": {"soundOn": 1}, "floats": {"highscore": 12.5}})";
  Settings::Open(dir_.string());
  EXPECT_FALSE(WindowPlacement::Stored());

  WindowPlacement p;
  p.width = 900;
  p.height = 500;
  p.x = 40;
  p.y = 30;
  p.fullscreen = true;
  p.Store();
  ASSERT_TRUE(Settings::Save());
  // Closed and opened again so that the values below come from the file and not from memory.
  Settings::Close();
  Settings::Open(dir_.string());
  auto stored = WindowPlacement::Stored();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->width, 900);
  EXPECT_EQ(stored->height, 500);
  EXPECT_EQ(stored->x, 40);
  EXPECT_EQ(stored->y, 30);
  EXPECT_TRUE(stored->fullscreen);
  EXPECT_EQ(Settings::GetInt("soundOn"), 1);  // the rest of the store is untouched

  // Storing the same place again changes nothing to save.
  stored->Store();
  EXPECT_FALSE(Settings::Unsaved());
}

TEST_F(WindowPlacementTest, FittedToTheDisplaysThereAre) {
  // The second display lies to the right of the first and covers x from 1920 up to 3200, so a
  // window at 3500 is on neither.
  const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    int x, y, w, h;
    bool kept;
    int fitW, fitH;
  };
  const Case cases[] = {
      {"on the first display", 100, 80, 1280, 720, true, 1280, 720},
      {"on the second display", 2200, 100, 800, 600, true, 800, 600},
      {"on a display unplugged since", 3500, 100, 800, 600, false, 800, 600},
      {"above every display", 100, -400, 800, 600, false, 800, 600},
      {"left of every display", -2000, 100, 800, 600, false, 800, 600},
      {"larger than every display", 0, 0, 4000, 3000, true, 1920, 1080},
  };
  for (const Case& c : cases) {
    WindowPlacement p;
    p.x = c.x;
    p.y = c.y;
    p.width = c.w;
    p.height = c.h;
    WindowPlacement fit = p.FitTo(two);
    // A place that cannot be used is dropped by leaving x empty, while the size stays. Overlapping
    // a display is not enough to keep it: the window at y = -400 is 600 high and reaches down to
    // 200, yet loses its place. The 4000x3000 window keeps its place at the origin and is cut to
    // 1920x1080.
    EXPECT_EQ(fit.x.has_value(), c.kept) << c.what;
    EXPECT_EQ(fit.x.value_or(-1), c.kept ? c.x : -1) << c.what;
    EXPECT_EQ(fit.width, c.fitW) << c.what;
    EXPECT_EQ(fit.height, c.fitH) << c.what;
  }
}

}  // namespace
