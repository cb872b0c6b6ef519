// The fairness run: many seeded streets played headless by the bot, a process
// each, as many at a time as there are cores; then one summary (summary.json)
// and one picture (report.svg) of everything the bot met.
//
//   nl_fairness --game build/release/ninelives --out build/fairness
//               [--seeds 1000] [--first 1] [--seconds 300] [--reaction 150]
//               [--also 250] [--jobs N] [--scene Street]
//
// The first reaction time is the one that must never die: the exit status is
// 1 when it did in any seed (2 when a run could not be made). Each --also
// reaction time is run and reported beside it without deciding anything.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "FairnessReport.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Options {
  std::string game;
  std::string out = "build/fairness";
  std::string scene = "Street";
  int seeds = 1000;
  long first = 1;
  int seconds = 300;
  std::vector<int> reactions = {150};
  int jobs = 0;
};

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr,
               "nl_fairness: %s\nusage: nl_fairness --game PATH [--out DIR] [--seeds N] [--first S] "
               "[--seconds T] [--reaction MS] [--also MS]... [--jobs N] [--scene NAME]\n",
               why.c_str());
  std::exit(2);
}

long Number(const char* flag, const char* text, long low, long high) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < low || v > high)
    Usage(std::string("the flag ") + flag + " takes a whole number from " + std::to_string(low) + " to " +
          std::to_string(high) + ", not '" + text + "'");
  return v;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) Usage("the flag " + flag + " needs a value");
    const char* value = argv[++i];
    if (flag == "--game") o.game = value;
    else if (flag == "--out") o.out = value;
    else if (flag == "--scene") o.scene = value;
    else if (flag == "--seeds") o.seeds = int(Number("--seeds", value, 1, 1000000));
    else if (flag == "--first") o.first = Number("--first", value, 0, 1L << 40);
    else if (flag == "--seconds") o.seconds = int(Number("--seconds", value, 1, 100000));
    else if (flag == "--jobs") o.jobs = int(Number("--jobs", value, 1, 1024));
    else if (flag == "--reaction") o.reactions[0] = int(Number("--reaction", value, 0, 10000));
    else if (flag == "--also") o.reactions.push_back(int(Number("--also", value, 0, 10000)));
    else Usage("unknown flag '" + flag + "'");
  }
  if (o.game.empty()) Usage("--game names the game binary");
  if (o.jobs == 0) o.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  return o;
}

struct Slot {
  pid_t pid = 0;
  long seed = 0;
};

// Runs every seed at one reaction time; the reports land in `runs`.
// Returns the number of runs that failed, and the largest peak resident
// memory of a run in `peakKb`.
int RunSeeds(const Options& o, int reaction, const fs::path& runs, long& peakKb) {
  fs::create_directories(runs);
  std::vector<Slot> slots(size_t(o.jobs));
  long next = o.first;
  const long end = o.first + o.seeds;
  int failed = 0;
  int busy = 0;
  const std::string frames = std::to_string(o.seconds * 60);
  const std::string ms = std::to_string(reaction);
  auto start = [&](size_t k) {
    const long seed = next++;
    // Each street starts as a first launch: nothing a seed before saved (a
    // high score, the privacy answer) may change the next one's run.
    const fs::path data = fs::path(o.out) / "data" / ("slot" + std::to_string(k));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string report = (runs / ("seed-" + std::to_string(seed) + ".json")).string();
    const std::string seedText = std::to_string(seed);
    const std::string dataText = data.string();
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      execl(o.game.c_str(), o.game.c_str(), "--headless", "--scene", o.scene.c_str(), "--seed", seedText.c_str(),
            "--frames", frames.c_str(), "--ads", "never", "--autoplay", ms.c_str(), "--autoplay-report",
            report.c_str(), "--data-dir", dataText.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid < 0) {
      std::perror("nl_fairness: fork");
      ++failed;
      return;
    }
    slots[k] = {pid, seed};
    ++busy;
  };
  for (size_t k = 0; k < slots.size() && next < end; ++k) start(k);
  while (busy > 0) {
    int status = 0;
    rusage usage{};
    const pid_t pid = wait4(-1, &status, 0, &usage);
    if (pid < 0) break;
    for (size_t k = 0; k < slots.size(); ++k) {
      if (slots[k].pid != pid) continue;
      --busy;
      peakKb = std::max(peakKb, long(usage.ru_maxrss));
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "nl_fairness: the run of seed %ld at %d ms ended with status %d\n", slots[k].seed,
                     reaction, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        ++failed;
      }
      slots[k].pid = 0;
      if (next < end) start(k);
      break;
    }
  }
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  fs::create_directories(o.out);
  fairness::Summary summary;
  summary.seeds = o.seeds;
  summary.first = o.first;
  summary.seconds = o.seconds;
  summary.scene = o.scene;
  std::ostringstream timing;
  bool failedRuns = false;
  for (int reaction : o.reactions) {
    const auto began = std::chrono::steady_clock::now();
    long peakKb = 0;
    const fs::path runs = fs::path(o.out) / "runs" / (std::to_string(reaction) + "ms");
    fs::remove_all(runs);
    const int failed = RunSeeds(o, reaction, runs, peakKb);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    fairness::Run run;
    run.reactionMs = reaction;
    std::string error;
    for (long seed = o.first; seed < o.first + o.seeds; ++seed) {
      std::ifstream in(runs / ("seed-" + std::to_string(seed) + ".json"));
      std::stringstream text;
      text << in.rdbuf();
      if (!in || !run.Add(seed, text.str(), error)) {
        std::fprintf(stderr, "nl_fairness: seed %ld at %d ms: %s\n", seed, reaction,
                     in ? error.c_str() : "no report was written");
        failedRuns = true;
      }
    }
    failedRuns = failedRuns || failed > 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%d ms: %d seeds x %d s in %.1f s wall on %d processes at a time (%.0f simulated s per wall s), "
                  "peak resident memory of a run %.1f MB\n",
                  reaction, o.seeds, o.seconds, wall, o.jobs, run.simulatedSeconds / wall, peakKb / 1024.0);
    timing << line;
    std::printf("nl_fairness: %s", line);
    summary.runs.push_back(std::move(run));
  }
  std::ofstream(fs::path(o.out) / "summary.json") << summary.Json().dump(2) << '\n';
  std::ofstream(fs::path(o.out) / "report.svg") << fairness::Svg(summary);
  std::ofstream(fs::path(o.out) / "timing.txt") << timing.str();
  for (const fairness::Run& run : summary.runs)
    std::printf("nl_fairness: %d ms: %zu deaths in %d seeds, %zu obstacles met, smallest slack %.3f s\n",
                run.reactionMs, run.deaths.size(), o.seeds, run.met, run.smallest.slack);
  std::printf("nl_fairness: %s/summary.json, %s/report.svg\n", o.out.c_str(), o.out.c_str());
  if (failedRuns) return 2;
  return summary.runs.front().deaths.empty() ? 0 : 1;
}
