// The game binary's flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/Programs.h"

using app::ParseCommandLine;
using app::RunOptions;

namespace {

// The list starts with a program name because ParseCommandLine takes its arguments as main gets
// them, with the name in slot 0. args is a copy, so the insert leaves the caller's list alone, and
// Parse({}) still passes one argument.
bool Parse(std::vector<const char*> args, RunOptions& options, std::string& error) {
  args.insert(args.begin(), "ninelives");
  return ParseCommandLine(int(args.size()), args.data(), options, error);
}

TEST(CommandLineTest, ReadsEveryFlag) {
  RunOptions o;
  std::string error;
  // The seed is 2^64-1, the largest unsigned 64-bit value. A detour through a signed integer or a
  // double would not bring it back exactly: a double rounds it up to 2^64.
  ASSERT_TRUE(Parse({"--headless", "--scene", "Street", "--frames", "600", "--dt", "0.02", "--seed", "18446744073709551615",
                     "--input", "in.txt", "--trace", "t.jsonl", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--size",
                     "800x600", "--lang", "French", "--autoplay", "--autoplay-report", "r.json"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Street");
  EXPECT_EQ(o.frames, 600);
  // value() throws when no time was stored, so a --dt that is dropped fails here rather than
  // comparing some default.
  EXPECT_FLOAT_EQ(o.dt.value(), 0.02f);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.traceFile, "t.jsonl");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "/tmp/a");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  // The size alone cannot tell a given --size 1280x720 from the default, which is the same, so a
  // separate mark records that the flag was there.
  EXPECT_TRUE(o.sizeGiven);
  EXPECT_EQ(o.language, "French");
  EXPECT_EQ(o.autoplayReport, "r.json");

  // The window's own flags.
  ASSERT_TRUE(Parse({"--frames", "5", "--screenshot", "shot.png", "--record", "rec.txt", "--frame-cap", "1000"}, o,
                    error))
      << error;
  // These three flags are refused together with --headless, and --screenshot also needs --frames.
  // The options still hold headless from the first parse, yet the second one succeeds: the check
  // goes by the flags of its own call, not by what the options held before.
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.record, "rec.txt");
  EXPECT_EQ(o.frameCap, 1000);
}

TEST(CommandLineTest, DefaultsWithoutFlags) {
  RunOptions o;
  std::string error;
  ASSERT_TRUE(Parse({}, o, error));
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(o.scene.empty());
  // Frames and frame time stay unset without their flags, while the seed and the size below have
  // defaults a run can use as they are.
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.dt);
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);
  EXPECT_FALSE(o.sizeGiven);
  EXPECT_EQ(o.frameCap, 0) << "the display's own rate";
  EXPECT_FALSE(o.version);

  ASSERT_TRUE(Parse({"--version"}, o, error));
  EXPECT_TRUE(o.version);
}

TEST(CommandLineTest, BadFlagsSayWhichAndWhy) {
  struct Case {
    std::vector<const char*> args;
    const char* fragment;
  };
  // Several rows sit on an edge. 12x and 0.1s begin with a good number, so the whole value has to
  // be read. A nan is neither above 0 nor at or below it, so a test for dt <= 0 alone would let it
  // pass. 1e39 fits a double but not a float, whose limit is about 3.4e38, and 1e400 fits neither.
  // In the jitter rows --autoplay is followed by another flag, which must not be taken for its
  // optional value, whereas -5 is taken as a value and refused.
  const std::vector<Case> cases = {
      {{"--fast"}, "unknown flag '--fast'"},
      {{"Street"}, "unexpected argument 'Street'"},
      {{"--scene"}, "the flag --scene needs a value"},
      {{"--frames", "ten"}, "--frames takes a number of frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--dt", "0"}, "--dt takes a frame time in seconds above 0"},
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "0.1s"}, "--dt"},
      {{"--dt", "1e39"}, "--dt takes a frame time in seconds above 0"},
      {{"--dt", "-1e39"}, "--dt"},
      {{"--dt", "1e400"}, "--dt"},
      {{"--seed", "-1"}, "--seed"},
      {{"--size", "800"}, "--size takes a size WIDTHxHEIGHT"},
      {{"--size", "0x600"}, "--size"},
      {{"--trace", ""}, "--trace takes a value"},
      {{"--ads", ""}, "--ads takes ready=SECONDS"},
      {{"--ads", "ready=-1"}, "--ads"},
      {{"--ads", "ready=soon"}, "--ads"},
      {{"--ads", "fill=1.5"}, "--ads"},
      {{"--ads", "load=3,"}, "--ads"},
      {{"--ads", "speed=2"}, "--ads"},
      {{"--ads", "ready"}, "--ads"},
      {{"--ads", "Never"}, "--ads"},
      {{"--autoplay", "-5"}, "--autoplay takes a reaction time in milliseconds (0 to 10000), not '-5'"},
      {{"--autoplay", "10001"}, "--autoplay takes a reaction time"},
      {{"--autoplay", "--autoplay-jitter", "1001"}, "--autoplay-jitter takes a timing error in milliseconds (0 to 1000)"},
      {{"--autoplay", "--autoplay-jitter", "-4"}, "--autoplay-jitter takes"},
      {{"--autoplay-jitter", "40"}, "--autoplay-jitter needs --autoplay"},
      {{"--frames", "10", "--frames", "x", "--dt", "0"}, "--frames takes"},  // the first bad one, in order
      {{"--headless", "--fast", "3"}, "unknown flag '--fast'"},
      // Flags that cannot take effect in the run asked for.
      {{"--headless", "--record", "rec.txt"}, "--record needs the window"},
      {{"--headless", "--frame-cap", "500"}, "--frame-cap needs the window"},
      {{"--frame-cap", "0"}, "--frame-cap takes a number of frames a second (1 to 1000)"},
      {{"--frame-cap", "1001"}, "--frame-cap takes"},
      {{"--headless", "--frames", "5", "--screenshot", "s.png"}, "--screenshot needs the window"},
      {{"--screenshot", "s.png"}, "--screenshot needs --frames N"},
      {{"--headless", "--autoplay-report", "r.json"}, "--autoplay-report needs --autoplay"},
  };
  for (const Case& c : cases) {
    // Fresh options and a fresh message for each row, so that no row can pass on what the one
    // before it left behind.
    RunOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error)) << c.fragment;
    // The fragment may stand anywhere in the message. Rows that give just a flag's name check only
    // that the message names it, not the wording.
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST(CommandLineTest, TheLastOfARepeatedFlagWinsAndValuesMayFollowAnEqualsSign) {
  RunOptions o;
  std::string error;
  // Both spellings of --scene fill the same field, so the later Street replaces Map. --autoplay
  // stands right before --headless to show that a flag without its optional value leaves the next
  // flag to be read by itself.
  ASSERT_TRUE(Parse({"--scene", "Map", "--scene=Street", "--frames=5", "--autoplay", "--headless"}, o, error)) << error;
  EXPECT_EQ(o.scene, "Street");
  EXPECT_EQ(o.frames, 5);
  // Without a value the reaction time is 150 ms. The flag counts in milliseconds and the option in
  // seconds, so 150 is kept as 0.150 and the 250 below as 0.250.
  EXPECT_FLOAT_EQ(o.autoplay.value(), 0.150f);
  EXPECT_TRUE(o.headless);
  ASSERT_TRUE(Parse({"--autoplay", "250", "-h"}, o, error)) << error;
  EXPECT_FLOAT_EQ(o.autoplay.value(), 0.250f);
  EXPECT_TRUE(o.help);
  EXPECT_EQ(o.autoplayJitter, 0.0f);
  // The jitter comes before the --autoplay it depends on, so the need for --autoplay can only be
  // judged once all flags are read. 40 ms becomes 0.040 s.
  ASSERT_TRUE(Parse({"--autoplay-jitter", "40", "--autoplay", "250"}, o, error)) << error;
  EXPECT_FLOAT_EQ(o.autoplayJitter, 0.040f);
}

// --help and the built manual page both come from the table: each names every
// flag with its value, and the manual has lost none of its own sections.
TEST(CommandLineTest, HelpAndTheManualListEveryFlag) {
  const std::string help = app::HelpText();
  const std::string manual = testing_support::ReadWhole("packaging/ninelives.6");
  // This has to stop the test: further down, substr would throw if the heading were not found.
  ASSERT_NE(manual.find(".SH OPTIONS"), std::string::npos) << "no manual page built in " << NL_ASSET_DIR << "/..";
  for (const char* section : {".SH SYNOPSIS", ".SH KEYS", ".SH FILES", ".SH EXIT STATUS"})
    EXPECT_NE(manual.find(section), std::string::npos) << section;
  // The search starts at the OPTIONS heading, so a flag named only in an earlier section, such as
  // a synopsis, does not count as listed.
  const std::string options = manual.substr(manual.find(".SH OPTIONS"));
  for (const app::Flag& f : app::Flags()) {
    std::string troff;
    // The manual's source writes a hyphen as a backslash and a hyphen, so --dt is looked for as
    // \-\-dt.
    for (char c : f.name) troff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(help.find(" " + std::string(f.name)), std::string::npos) << f.name;
    EXPECT_NE(options.find(troff), std::string::npos) << f.name;
    // At most the first 20 characters are compared; a shorter meaning is compared whole.
    EXPECT_NE(help.find(std::string(f.meaning.substr(0, 20))), std::string::npos) << f.name;
    if (!f.value.empty()) {
      // A bracket after the name marks a value that may be left out, as in "--autoplay [". A
      // required value follows after a plain space.
      EXPECT_NE(help.find(std::string(f.name) + (f.valueOptional ? " [" : " ")), std::string::npos) << f.name;
    }
  }
  for (const char* flag : {"--ads", "--autoplay", "--autoplay-report", "--record", "--lang", "--headless"})
    EXPECT_NE(app::Usage().find(flag), std::string::npos) << flag;
  // The built page may keep no marker that begins with @NL_.
  EXPECT_EQ(manual.find("@NL_"), std::string::npos);
}

TEST(CommandLineTest, AdsTakeAnyOfTheirValuesOrNever) {
  struct Case {
    const char* value;
    double ready, load, fill;
    bool never;
  };
  // A value the flag does not name keeps its default: ready 1.5, load 3 and fill 1. So "fill=0.25"
  // leaves the other two at 1.5 and 3. The names may come in any order, and 0 is accepted for
  // each. "never" sets its own mark and leaves the three numbers at those defaults.
  const Case cases[] = {
      {"ready=1,load=3", 1, 3, 1, false},
      {"fill=0.25", 1.5, 3, 0.25, false},
      {"load=0,ready=0,fill=0", 0, 0, 0, false},
      {"never", 1.5, 3, 1, true},
  };
  for (const Case& c : cases) {
    RunOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--ads", c.value}, o, error)) << c.value << ": " << error;
    EXPECT_DOUBLE_EQ(o.ads.ready, c.ready) << c.value;
    EXPECT_DOUBLE_EQ(o.ads.load, c.load) << c.value;
    EXPECT_DOUBLE_EQ(o.ads.fill, c.fill) << c.value;
    EXPECT_EQ(o.ads.never, c.never) << c.value;
  }
  // These options never go through the parser. Their fill is 0, whereas giving --ads without a
  // fill makes it 1, as in the first row above.
  RunOptions defaults;
  EXPECT_DOUBLE_EQ(defaults.ads.ready, 1.5);
  EXPECT_DOUBLE_EQ(defaults.ads.load, 3);
  EXPECT_DOUBLE_EQ(defaults.ads.fill, 0) << "without --ads the desktop has no ad network: nothing ever loads";
  EXPECT_FALSE(defaults.ads.never);
}

}  // namespace
