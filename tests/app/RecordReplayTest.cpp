// A window run under a virtual display, driven by a script and recorded with
// --record, replays headless from the recording (without --frames: it ends
// where the recording stopped) to the same trace; the only
// records apart are the window's own set-up lines (renderer, sound device,
// start-up timing), which a headless run has nothing to say about.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Programs.h"

namespace {

namespace fs = std::filesystem;

using testing_support::BesideTests;
using testing_support::ShellStatus;

// The trace without what only a window says about itself.
std::string GameRecords(const fs::path& trace) {
  std::ifstream in(trace);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const auto r = nlohmann::json::parse(line);
    if (r["kind"] == "log") {
      const std::string text = r["text"];
      if (text.rfind("window:", 0) == 0 || text.rfind("audio:", 0) == 0 || text.rfind("start:", 0) == 0) continue;
    }
    out += line + "\n";
  }
  return out;
}

TEST(RecordReplayTest, ARecordedWindowRunReplaysHeadlessToTheSameTrace) {
  if (ShellStatus("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const fs::path game = BesideTests("ninelives");
  if (!fs::exists(game)) GTEST_SKIP() << "no ninelives beside the tests";
  const fs::path dir = fs::temp_directory_path() / ("nl-record-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A jump, shields by key, a touch on the pause button and the pause key back.
  std::ofstream(dir / "play.txt") << "250 tap MainAction\n262 key tap Left\n280 key tap Up\n"
                                     "300 pointer down 1217 63\n302 pointer up 1217 63\n330 tap Pause\n";
  const std::string common = "' --assets '" NL_ASSET_DIR "' --scene Street --seed 5 --frames 360 ";
  ASSERT_EQ(ShellStatus("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24' '" + game.string() + common +
                  "--size 1280x720 --input '" + (dir / "play.txt").string() + "' --record '" +
                  (dir / "rec.txt").string() + "' --trace '" + (dir / "w.jsonl").string() + "' --data-dir '" +
                  (dir / "dw").string() + "' >'" + (dir / "w.log").string() + "' 2>&1"),
            0);
  std::ifstream recording(dir / "rec.txt");
  std::stringstream text;
  text << recording.rdbuf();
  EXPECT_NE(text.str().find("\n1 size 1280 720\n"), std::string::npos);
  EXPECT_NE(text.str().find("\n360 dt "), std::string::npos);
  EXPECT_NE(text.str().find("\n262 key down Left\n"), std::string::npos);
  EXPECT_NE(text.str().find(" pointer down "), std::string::npos);

  EXPECT_NE(text.str().find("\n360 end\n"), std::string::npos) << "the recording says where it stopped";

  // The replay, without --frames, stops where the recording did.
  const std::string replay = "' --assets '" NL_ASSET_DIR "' --scene Street --seed 5 ";
  ASSERT_EQ(ShellStatus("timeout 120 '" + game.string() + replay + "--headless --input '" + (dir / "rec.txt").string() +
                  "' --trace '" + (dir / "h.jsonl").string() + "' --data-dir '" + (dir / "dh").string() +
                  "' >/dev/null 2>&1"),
            0);
  const std::string window = GameRecords(dir / "w.jsonl");
  EXPECT_NE(window.find("\"kind\":\"input\""), std::string::npos);
  EXPECT_TRUE(GameRecords(dir / "h.jsonl") == window) << "the replay's trace differs from the window run's";
  fs::remove_all(dir);
}

TEST(RecordReplayTest, ARecordingWithABrokenLineIsRefusedWithItsFileAndLine) {
  const fs::path game = BesideTests("ninelives");
  if (!fs::exists(game)) GTEST_SKIP() << "no ninelives beside the tests";
  const fs::path dir = fs::temp_directory_path() / ("nl-record-bad-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "rec.txt") << "1 size 1280 720\n1 dt 0.0166667\n2 dt soon\n";
  const std::string log = (dir / "out.txt").string();
  EXPECT_EQ(ShellStatus("'" + game.string() + "' --headless --assets '" NL_ASSET_DIR "' --frames 3 --data-dir '" +
                  (dir / "d").string() + "' --input '" + (dir / "rec.txt").string() + "' >'" + log + "' 2>&1"),
            2);
  std::ifstream in(log);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_NE(s.str().find("rec.txt line 3: expected 'FRAME dt SECONDS'"), std::string::npos) << s.str();
  fs::remove_all(dir);
}

}  // namespace

namespace {

// A window asked smaller than the game can show readably opens at its minimum.
TEST(WindowSizeTest, AWindowIsNeverSmallerThanItsMinimum) {
  if (ShellStatus("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const fs::path game = BesideTests("ninelives");
  if (!fs::exists(game)) GTEST_SKIP() << "no ninelives beside the tests";
  const fs::path dir = fs::temp_directory_path() / ("nl-minsize-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(ShellStatus("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x1024x24' '" + game.string() +
                        "' --assets '" NL_ASSET_DIR "' --scene Street --size 300x200 --frames 3 --screenshot '" +
                        (dir / "s.png").string() + "' --data-dir '" + (dir / "d").string() + "' >/dev/null 2>&1"),
            0);
  std::ifstream png(dir / "s.png", std::ios::binary);
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), 24);
  auto at = [&](int i) { return (header[i] << 24) | (header[i + 1] << 16) | (header[i + 2] << 8) | header[i + 3]; };
  EXPECT_EQ(at(16), 640);
  EXPECT_EQ(at(20), 480);
  fs::remove_all(dir);
}

}  // namespace
