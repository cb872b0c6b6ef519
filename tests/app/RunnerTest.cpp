// The ninelives binary run headless: the example scene's trace, the same bytes
// for the same run, and the exit status for what cannot run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Programs.h"

namespace {

using testing_support::ReadWhole;

struct Result {
  int status = -1;
  std::string out, err;
};

class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() {
    binary_ = testing_support::GameBinary();
    dir_ = std::filesystem::temp_directory_path() /
           ("nl-runner-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~RunnerTest() override { std::filesystem::remove_all(dir_); }

  void SetUp() override {
    if (binary_.empty()) GTEST_SKIP() << "no ninelives binary: NL_NINELIVES is not set and none is beside the tests";
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Put(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

  // Runs the binary headless with the shipped assets and a data folder of its own.
  Result Run(const std::string& args) const {
    const std::string command = "'" + binary_ + "' --headless --assets '" + NL_ASSET_DIR + "' --data-dir '" +
                                Path("data") + "' " + args + " >'" + Path("out") + "' 2>'" + Path("err") + "'";
    return RunCommand(command);
  }
  // The example scene, whatever stands first in the build.
  Result RunExample(const std::string& args) const { return Run("--scene Example " + args); }

  Result RunCommand(const std::string& command) const {
    Result r;
    r.status = testing_support::ShellStatus(command);
    r.out = ReadWhole(Path("out"));
    r.err = ReadWhole(Path("err"));
    return r;
  }

  std::vector<nlohmann::json> TraceRecords(const std::string& path) const {
    std::vector<nlohmann::json> records;
    std::istringstream in(ReadWhole(path));
    std::string line;
    while (std::getline(in, line)) records.push_back(nlohmann::json::parse(line));
    return records;
  }

  std::string binary_;
  std::filesystem::path dir_;
};

TEST_F(RunnerTest, ExampleSceneTraceHasTheSceneTheInputAndTheFrameTimes) {
  Put("script.txt", "# jump, then hold left\n5 tap MainAction\n10 down Left\n12 up Left\n");
  Result r = RunExample("--frames 30 --dt 0.02 --seed 7 --input '" + Path("script.txt") + "' --trace '" + Path("t.jsonl") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ran 30 frames of the scene 'Example' (6 objects"), std::string::npos) << r.out;

  auto records = TraceRecords(Path("t.jsonl"));
  ASSERT_GE(records.size(), 2u);
  for (const auto& rec : records) {
    ASSERT_TRUE(rec["frame"].is_number_integer()) << rec;
    ASSERT_TRUE(rec["time"].is_number()) << rec;
    ASSERT_TRUE(rec["kind"].is_string()) << rec;
  }
  auto find = [&](const char* kind) {
    for (const auto& rec : records)
      if (rec["kind"] == kind) return rec;
    return nlohmann::json();
  };
  EXPECT_EQ(find("scene"), nlohmann::json::parse(R"({"frame":1,"time":0,"kind":"scene","name":"Example"})"));
  const auto entered = nlohmann::json::parse(
      R"json({"frame":1,"time":0,"kind":"log","level":"info","text":"scenes: 'Example' is active (6 objects)"})json");
  bool sawEntered = false;
  for (const auto& rec : records) {
    if (rec["kind"] != "log") continue;
    sawEntered = sawEntered || rec == entered;
    EXPECT_EQ(rec["level"], "info") << rec;  // the example scene loads cleanly
  }
  EXPECT_TRUE(sawEntered);

  std::vector<std::string> inputs;
  for (const auto& rec : records) {
    if (rec["kind"] != "input") continue;
    inputs.push_back(std::to_string(rec["frame"].get<int>()) + " " + rec["button"].get<std::string>() + " " +
                     rec["edge"].get<std::string>());
    EXPECT_NEAR(rec["time"].get<double>(), 0.02 * rec["frame"].get<int>(), 1e-5) << rec;
  }
  EXPECT_EQ(inputs, (std::vector<std::string>{"5 MainAction down", "6 MainAction up", "10 Left down", "12 Left up"}));
}

TEST_F(RunnerTest, SameSeedScriptAndFrameTimeGiveTheSameBytes) {
  Put("script.txt", "3 tap MainAction\n4 down Pause\n9 up Pause\n");
  const std::string args = "--frames 40 --seed 3 --input '" + Path("script.txt") + "' --trace ";
  ASSERT_EQ(RunExample(args + "'" + Path("a.jsonl") + "'").status, 0);
  ASSERT_EQ(RunExample(args + "'" + Path("b.jsonl") + "'").status, 0);
  const std::string a = ReadWhole(Path("a.jsonl"));
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, ReadWhole(Path("b.jsonl")));
}

// The simulated ad network runs in lock-step headless: its fills and timing
// repeat with the run.
TEST_F(RunnerTest, TheAdNetworkRepeatsWithTheRun) {
  const std::string args = "--frames 1200 --seed 9 --ads ready=0.5,load=0.25,fill=0.5 --trace ";
  ASSERT_EQ(Run(args + "'" + Path("a.jsonl") + "'").status, 0);
  ASSERT_EQ(Run(args + "'" + Path("b.jsonl") + "'").status, 0);
  const std::string a = ReadWhole(Path("a.jsonl"));
  EXPECT_NE(a.find("\"kind\":\"ad\",\"what\":\"request\""), std::string::npos);
  EXPECT_EQ(a, ReadWhole(Path("b.jsonl")));
}

TEST_F(RunnerTest, WhatCannotRunExitsWithTwoAndSaysWhy) {
  Put("bad.txt", "1 tap MainAction\n2 jump MainAction\n");
  Put("unknown.txt", "1 tap Jump\n");
  Put("nokey.txt", "5 key tap NoSuchKey\n");
  struct Case {
    std::string args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"--frames 1 --bogus", "unknown flag '--bogus'"},
      {"--frames many", "--frames"},
      {"--frames 1 --scene Nowhere", "no scene named 'Nowhere' in the scene list (it has: "},
      {"--scene Example --frames 1 --input '" + Path("bad.txt") + "'", Path("bad.txt") + " line 2: expected"},
      {"--scene Example --frames 1 --input '" + Path("unknown.txt") + "'", "line 1: no button is named 'Jump'"},
      {"--scene Example --frames 1 --input '" + Path("missing.txt") + "'", "cannot read the input script"},
      {"--scene Example --frames 1 --input '" + Path("nokey.txt") + "'", "line 1: no key is named 'NoSuchKey'"},
      {"--frames 1 --assets /nonexistent-nl-assets", "no asset folder at '/nonexistent-nl-assets'"},
      {"--frames 1 --trace /nonexistent-nl-dir/t.jsonl", "cannot write the trace file"},
      {"--scene Example --frames 1 --screenshot '" + Path("s.png") + "'", "--screenshot needs the window"},
      {"--scene Example --frames 1 --record '" + Path("r.txt") + "'", "--record needs the window"},
      {"--scene Street --frames 1 --autoplay --autoplay-report /nonexistent-nl-dir/r.json",
       "cannot write the autoplay report: cannot create '/nonexistent-nl-dir/r.json'"},
      {"--scene Example --frames 1 --lang Klingon", "--lang Klingon names no language"},
      {"--frames 1 --ads ready=soon", "the flag --ads takes"},
  };
  for (const Case& c : cases) {
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
}

// A trace or a report that cannot be written is a failed run, not a lost file.
TEST_F(RunnerTest, ATraceOrReportThatCannotBeWrittenExitsWithOneAndSaysSo) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Result r = RunExample("--frames 30 --trace /dev/full");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("the trace file '/dev/full'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("incomplete"), std::string::npos) << r.err;
  r = Run("--scene Street --frames 30 --autoplay --autoplay-report /dev/full");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("cannot write the autoplay report: cannot write '/dev/full'"), std::string::npos) << r.err;
}

// However long a frame is, it ends: physics steps per frame are capped, and
// what the street's movers make of a huge frame time never reaches the physics
// library as a place it cannot take.
TEST_F(RunnerTest, AnyFrameTimeGivesFramesThatEnd) {
  for (const char* dt : {"3e38", "1e20", "1e6", "1e-30"}) {
    Result r = Run(std::string("--scene Street --frames 240 --dt ") + dt);
    EXPECT_EQ(r.status, 0) << dt << "\n" << r.err;
    EXPECT_NE(r.out.find("ran 240 frames"), std::string::npos) << dt << "\n" << r.out;
  }
}

// SIGTERM and SIGINT end a run without --frames within a frame, cleanly.
TEST_F(RunnerTest, ASignalEndsAnEndlessRunCleanly) {
  for (const char* signal : {"TERM", "INT"}) {
    Put("run.sh", "rm -f '" + Path("err") + "'\n'" + binary_ + "' --headless --assets '" + NL_ASSET_DIR +
                      "' --data-dir '" + Path("data") + "' --scene Street --dt 1e6 >'" + Path("out") + "' 2>'" + Path("err") + "' &\n" +
                      // The signal goes once the run says it has begun, however slow the start (under emulation).
                      "pid=$!\nuntil grep -qs 'running until interrupted' '" + Path("err") + "'; do sleep 0.2; done\n" +
                      "kill -" + signal + " $pid\nwait $pid\n");
    Result r = RunCommand("timeout 60 sh '" + Path("run.sh") + "'");
    EXPECT_EQ(r.status, 0) << signal << "\n" << r.err;
    EXPECT_NE(r.out.find("frames of the scene 'Street'"), std::string::npos) << signal << "\n" << r.out;
  }
}

// The windowed build with sanitizers ends with status 0: the leaks of the
// system's graphics libraries are suppressed by name, which needs them loaded.
TEST_F(RunnerTest, TheWindowedRunEndsCleanUnderTheLeakChecker) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  Result r = RunCommand("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 640x360x24' '" + binary_ + "' --assets '" +
                        NL_ASSET_DIR + "' --data-dir '" + Path("data") + "' --scene Street --frames 20 --size 640x360 >'" +
                        Path("out") + "' 2>'" + Path("err") + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
}

// The input script's screenshot lines save their frames' pictures in a
// window; a headless run of the same script draws nothing and saves nothing.
TEST_F(RunnerTest, TheScriptsScreenshotLinesSaveTheirFramesInAWindowOnly) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  Put("shots.txt", "3 screenshot " + Path("a.png") + "\n5 screenshot " + Path("b.png") + "\n");
  Result r = Run("--scene Example --frames 6 --input '" + Path("shots.txt") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(Path("a.png")));
  r = RunCommand("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 640x480x24' '" + binary_ + "' --assets '" +
                 NL_ASSET_DIR + "' --data-dir '" + Path("data") + "' --scene Example --frames 6 --size 640x480 --input '" +
                 Path("shots.txt") + "' >'" + Path("out") + "' 2>'" + Path("err") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* shot : {"a.png", "b.png"})
    EXPECT_EQ(ReadWhole(Path(shot)).substr(1, 3), "PNG") << shot;
}

// From the entry scene, 160 s: the ad network is ready at 1 s, the first
// check (2 s later) finds nothing and asks, the advert comes 3 s after the
// request, and the check 150 s later finds it loaded and asks nothing.
TEST_F(RunnerTest, TheEntrySceneStartsTheAdsAndChecksEvery150Seconds) {
  ASSERT_EQ(Run("--ads ready=1,load=3 --frames 9600 --trace '" + Path("t.jsonl") + "'").status, 0);
  std::vector<std::string> scenes;
  std::vector<std::pair<std::string, double>> ads, velvet;
  for (const auto& r : TraceRecords(Path("t.jsonl"))) {
    if (r["kind"] == "scene") scenes.push_back(r["name"]);
    if (r["kind"] == "ad") ads.emplace_back(r["what"], r["time"]);
    if (r["kind"] == "log" && r["text"].get<std::string>().rfind("Velvet timer done.", 0) == 0)
      velvet.emplace_back(r["text"], r["time"]);
  }
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], "Entry");
  EXPECT_EQ(scenes[1], "Splash");  // build index 1
  ASSERT_EQ(ads.size(), 3u);
  EXPECT_EQ(ads[0].first, "ready");
  EXPECT_NEAR(ads[0].second, 1.0, 0.05);
  EXPECT_EQ(ads[1].first, "request");
  EXPECT_NEAR(ads[1].second, 3.0, 0.05);
  EXPECT_EQ(ads[2].first, "loaded");
  EXPECT_NEAR(ads[2].second, 6.0, 0.05);
  ASSERT_EQ(velvet.size(), 2u);
  EXPECT_EQ(velvet[0].first, "Velvet timer done. Ads not loaded. New request ");
  EXPECT_NEAR(velvet[0].second, 3.0, 0.05);
  EXPECT_EQ(velvet[1].first, "Velvet timer done. Ads loaded. Ready to Show  ");
  EXPECT_NEAR(velvet[1].second, 153.0, 0.05);

  // Without --ads, the desktop release's: no ad network, so the checks run
  // and log as they do, and no load ever brings an advert.
  ASSERT_EQ(Run("--frames 720 --trace '" + Path("d.jsonl") + "'").status, 0);
  std::vector<std::string> desktop;
  velvet.clear();
  for (const auto& r : TraceRecords(Path("d.jsonl"))) {
    if (r["kind"] == "ad") desktop.push_back(r["what"]);
    if (r["kind"] == "log" && r["text"].get<std::string>().rfind("Velvet timer done.", 0) == 0)
      velvet.emplace_back(r["text"], r["time"]);
  }
  EXPECT_EQ(desktop, (std::vector<std::string>{"ready", "request", "failed"}));
  ASSERT_EQ(velvet.size(), 1u);
  EXPECT_EQ(velvet[0].first, "Velvet timer done. Ads not loaded. New request ");
  EXPECT_NEAR(velvet[0].second, 3.5, 0.05);

  // Never ready: no counting, no request.
  ASSERT_EQ(Run("--ads never --frames 600 --trace '" + Path("n.jsonl") + "'").status, 0);
  for (const auto& r : TraceRecords(Path("n.jsonl"))) {
    EXPECT_NE(r["kind"], "ad") << r.dump();
    if (r["kind"] == "log") {
      EXPECT_EQ(r["text"].get<std::string>().find("Velvet timer done."), std::string::npos);
    }
  }
}

TEST_F(RunnerTest, FramesZeroRunsNoneAndTheDefaultFrameTimeIsASixtieth) {
  Put("script.txt", "60 tap Up\n");
  ASSERT_EQ(RunExample("--frames 60 --input '" + Path("script.txt") + "' --trace '" + Path("t.jsonl") + "'").status, 0);
  auto records = TraceRecords(Path("t.jsonl"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back()["kind"], "input");  // the up of the tap would be frame 61
  EXPECT_EQ(records.back()["frame"], 60);
  EXPECT_NEAR(records.back()["time"].get<double>(), 1.0, 1e-4);

  Result none = RunExample("--frames 0");
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("ran 0 frames"), std::string::npos);
}

TEST_F(RunnerTest, VersionIsTheProjectsAndTheLogOfTheLastRunIsKeptWithTheOneBefore) {
  Result v = RunCommand("'" + binary_ + "' --version >'" + Path("out") + "' 2>'" + Path("err") + "'");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out, std::string("ninelives ") + NL_VERSION + "\n");

  ASSERT_EQ(RunExample("--frames 1").status, 0);
  const std::string first = ReadWhole(Path("data/ninelives.log"));
  EXPECT_NE(first.find(std::string("[info] log: ninelives ") + NL_VERSION), std::string::npos) << first;
  EXPECT_NE(first.find("scenes: 'Example' is active"), std::string::npos) << first;
  EXPECT_NE(first.find("memory: peak resident"), std::string::npos) << first;
  ASSERT_EQ(Run("--scene Nowhere --frames 1").status, 2);
  EXPECT_EQ(ReadWhole(Path("data/ninelives.log.old")), first);
  const std::string second = ReadWhole(Path("data/ninelives.log"));
  EXPECT_NE(second.find("[info] log: ninelives"), std::string::npos) << second;
  EXPECT_EQ(second.find("scenes: 'Example' is active"), std::string::npos) << second;
}

// A link left at the log's place is replaced by the log: whatever it names is
// neither created nor written.
TEST_F(RunnerTest, ALinkAtTheLogsPlaceIsReplacedNotFollowed) {
  std::filesystem::create_directories(Path("data"));
  Put("victim.txt", "untouched");
  for (const std::string& target : {Path("nowhere.txt"), Path("victim.txt")}) {
    std::filesystem::remove(Path("data/ninelives.log"));
    std::filesystem::create_symlink(target, Path("data/ninelives.log"));
    ASSERT_EQ(RunExample("--frames 1").status, 0);
    EXPECT_FALSE(std::filesystem::is_symlink(Path("data/ninelives.log"))) << target;
    EXPECT_NE(ReadWhole(Path("data/ninelives.log")).find("[info] log: ninelives"), std::string::npos) << target;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("nowhere.txt")));
  EXPECT_EQ(ReadWhole(Path("victim.txt")), "untouched");
}

// The way in, with no --scene: by keys, by pad and by taps the same scenes in
// the same order, and a "ui" record in the frame of every press a menu took.
TEST_F(RunnerTest, TheGameOpensEntryAndReachesTheStreetByKeysPadAndTaps) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<int> presses;  // frames of the presses the menus take
  };
  // 1280x720: Accept at 986,253, PLAY at 640,373, the street's pin at 293,473; the first press ends the
  // splash; on the start screen the consent pop-up (Decline focused) is answered first.
  const Case cases[] = {
      {"keys", "20 key tap Return\n120 key tap Up\n140 key tap Return\n200 key tap Return\n330 key tap Return\n",
       {140, 200, 330}},
      {"pad", "20 pad tap South\n120 pad tap DPadUp\n140 pad tap South\n200 pad tap South\n330 pad tap South\n",
       {140, 200, 330}},
      {"taps", "20 pointer down 640 360\n21 pointer up 640 360\n140 pointer down 986 253\n141 pointer up 986 253\n"
               "200 pointer down 640 373\n201 pointer up 640 373\n330 pointer down 293 473\n331 pointer up 293 473\n",
       {141, 201, 331}},
  };
  const std::vector<std::string> chain = {"Entry", "Splash", "StartScreen", "LoadingScreen", "Map", "LoadingScreen",
                                          "Street"};
  for (const Case& c : cases) {
    Put("s.txt", c.script);
    std::filesystem::remove_all(Path("data"));
    Result r = Run("--frames 480 --input '" + Path("s.txt") + "' --trace '" + Path("t.jsonl") + "'");
    ASSERT_EQ(r.status, 0) << c.name << r.err;
    std::vector<std::string> scenes;
    std::vector<int> clicks;
    for (const auto& rec : TraceRecords(Path("t.jsonl"))) {
      if (rec["kind"] == "scene") scenes.push_back(rec["name"]);
      if (rec["kind"] == "ui" && rec["action"] == "click") clicks.push_back(rec["frame"]);
      if (rec["kind"] == "log") {
        EXPECT_NE(rec["level"], "error") << c.name << rec;
      }
    }
    EXPECT_EQ(scenes, chain) << c.name;
    EXPECT_EQ(clicks, c.presses) << c.name;
    EXPECT_NE(ReadWhole(Path("data/settings.json")).find("\"gdprconsent\": 1"), std::string::npos) << c.name;
  }
}

TEST_F(RunnerTest, TheBestScoreStaysForTheNextRunUntilResetBestAndYes) {
  std::filesystem::create_directories(Path("data"));
  Put("data/settings.json", R"({"ints": {"gdprfirst": 0}, "floats": {"highscore": 50.5}})");  // consent answered
  Put("keep.txt", "5 key tap Down\n8 key tap Return\n12 key tap Escape\n");  // RESET BEST, then back: NO
  ASSERT_EQ(Run("--scene StartScreen --frames 20 --input '" + Path("keep.txt") + "'").status, 0);
  EXPECT_NE(ReadWhole(Path("data/settings.json")).find("\"highscore\": 50.5"), std::string::npos);
  Put("reset.txt", "5 key tap Down\n8 key tap Return\n12 key tap Left\n15 key tap Return\n");
  ASSERT_EQ(Run("--scene StartScreen --frames 20 --input '" + Path("reset.txt") + "' --trace '" + Path("t.jsonl") +
                "'").status, 0);
  bool reset = false;
  for (const auto& rec : TraceRecords(Path("t.jsonl"))) reset = reset || (rec["kind"] == "event" && rec["name"] == "HighScoreReset");
  EXPECT_TRUE(reset);
  EXPECT_EQ(ReadWhole(Path("data/settings.json")).find("highscore"), std::string::npos);
}

// From an empty data folder by keys and pad only: the pop-up shows and an
// Accept is stored at once; the next start shows none, and the rate and share
// panels answer the menu keys without a run starting under them.
TEST_F(RunnerTest, TheConsentRateAndSharePanelsWorkByKeysAndPad) {
  Put("accept.txt", "5 key tap Up\n8 key tap Return\n");
  ASSERT_EQ(Run("--scene StartScreen --frames 12 --input '" + Path("accept.txt") + "' --trace '" + Path("t.jsonl") +
                "'").status, 0);
  const std::string settings = ReadWhole(Path("data/settings.json"));
  EXPECT_NE(settings.find("\"gdprfirst\": 0"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\"gdprconsent\": 1"), std::string::npos) << settings;
  EXPECT_NE(ReadWhole(Path("t.jsonl")).find("privacy pop-up is shown"), std::string::npos);

  // RATE, the positive answer: the software centre's page (SHARE is hidden: no homepage is set).
  Put("social.txt", "3 key tap Right\n6 key tap Return\n9 pad tap South\n");
  ASSERT_EQ(Run("--scene StartScreen --frames 12 --input '" + Path("social.txt") + "' --trace '" + Path("t.jsonl") +
                "'").status, 0);
  const std::string trace = ReadWhole(Path("t.jsonl"));
  EXPECT_EQ(trace.find("privacy pop-up is shown"), std::string::npos);
  std::vector<std::string> scenes, social;
  for (const auto& rec : TraceRecords(Path("t.jsonl"))) {
    if (rec["kind"] == "scene") scenes.push_back(rec["name"]);
    if (rec["kind"] == "url") social.push_back("url " + rec["url"].get<std::string>());
    if (rec["kind"] == "share") social.push_back("share " + rec["via"].get<std::string>());
  }
  EXPECT_EQ(social, (std::vector<std::string>{"url appstream:org.ninelives.NineLives"}));
  EXPECT_EQ(scenes, std::vector<std::string>{"StartScreen"});  // no press inside a panel left the screen
}

}  // namespace
