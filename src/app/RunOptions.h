#pragma once
// The game binary's command line.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/bridges/desktop/SimulatedAdNetwork.h"

namespace app {

struct RunOptions {
  bool headless = false;
  std::string scene;            // empty: the first scene of the build
  std::optional<int> frames;    // run frames 1..N, then exit
  std::optional<float> dt;      // fixed frame time; headless default 1/60 s
  uint64_t seed = 1;
  std::string inputFile;
  std::string traceFile;
  std::string dataDir;
  std::string assetsDir;
  int width = 1280, height = 720;
  bool sizeGiven = false;       // --size was given: it wins over the stored window size
  std::string screenshot;       // save frame N (with --frames N) as PNG
  std::string language;         // --lang NAME overrides the device language
  // --ads ready=S,load=S,fill=P or --ads never. Without it, the desktop
  // release's: there is no ad network, so no load ever brings an advert (the
  // scheduling still runs against it and logs as it does).
  eng::SimulatedAdSettings ads{.fill = 0};
  std::optional<float> autoplay; // --autoplay [MS]: the bot plays, reacting in this many seconds
  std::string autoplayReport;    // --autoplay-report FILE: what the bot met, as JSON, at the end
  float autoplayJitter = 0;      // --autoplay-jitter MS: each bot press moved by up to this many seconds
  std::string record;            // --record FILE: the window run's input as a replayable script
  int frameCap = 0;              // --frame-cap N: a window's frames a second at most; 0: the display's rate
  // Not a flag: a headless run draws no frames unless a caller (a test looking
  // at what would be drawn) asks for them.
  bool drawHeadless = false;
  bool help = false;            // --help: print the usage and exit
  bool version = false;         // --version: print the version and exit
};

// The frame time of a headless run when --dt does not give one.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

}  // namespace app
