// The fairness run: many seeded streets played headless by the bot, a process
// each, as many at a time as there are cores; then one summary (summary.json)
// and one picture (report.svg) of everything the bot met.
//
//   nl_fairness --game build/release/ninelives --out build/fairness
//               [--seeds 1000] [--first 1] [--seconds 300] [--reaction 150]
//               [--also 250] [--human 250:40] [--jobs N] [--scene Street]
//
// The --reaction bot must never die. The --human bot (a reaction time and a
// timing error, both in ms: a person's proxy) must never die in the first
// minute of a street. On every seed and for every bot, no later minute's
// smallest trash-can slack may be above the first minute's: the street
// tightens as it speeds up, never the other way. Each --also bot (MS or
// MS:JITTER) is run and reported beside them. The exit status is 1 when a
// target is missed, 2 when a run could not be made.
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
  struct Bot {
    int reactionMs;
    int jitterMs;
    fairness::Role role;
  };
  std::vector<Bot> bots = {{150, 0, fairness::Role::NeverDies}};
  int jobs = 0;
};

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr,
               "nl_fairness: %s\nusage: nl_fairness --game PATH [--out DIR] [--seeds N] [--first S] "
               "[--seconds T] [--reaction MS] [--also MS[:JITTER]]... [--human MS:JITTER] [--jobs N] [--scene NAME]\n",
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

// MS, or MS:JITTER (a reaction time and a timing error, in ms).
Options::Bot ReadBot(const char* flag, const std::string& text, bool needsJitter, fairness::Role role) {
  const size_t colon = text.find(':');
  if (needsJitter && colon == std::string::npos) Usage(std::string("the flag ") + flag + " takes MS:JITTER, not '" + text + "'");
  const int ms = int(Number(flag, text.substr(0, colon).c_str(), 0, 10000));
  const int jitter = colon == std::string::npos ? 0 : int(Number(flag, text.substr(colon + 1).c_str(), 0, 1000));
  return {ms, jitter, role};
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
    else if (flag == "--reaction") o.bots[0].reactionMs = int(Number("--reaction", value, 0, 10000));
    else if (flag == "--also") o.bots.push_back(ReadBot("--also", value, false, fairness::Role::Reported));
    else if (flag == "--human") o.bots.push_back(ReadBot("--human", value, true, fairness::Role::FirstMinuteSafe));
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

// Runs every seed with one bot; the reports land in `runs`. Returns the
// number of runs that failed, and the largest peak resident memory of a run
// in `peakKb`.
int RunSeeds(const Options& o, const Options::Bot& bot, const fs::path& runs, long& peakKb) {
  fs::create_directories(runs);
  std::vector<Slot> slots(size_t(o.jobs));
  long next = o.first;
  const long end = o.first + o.seeds;
  int failed = 0;
  int busy = 0;
  const std::string frames = std::to_string(o.seconds * 60);
  const std::string ms = std::to_string(bot.reactionMs);
  const std::string jitter = std::to_string(bot.jitterMs);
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
            "--frames", frames.c_str(), "--ads", "never", "--autoplay", ms.c_str(), "--autoplay-jitter",
            jitter.c_str(), "--autoplay-report", report.c_str(), "--data-dir", dataText.c_str(),
            static_cast<char*>(nullptr));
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
                     bot.reactionMs, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        ++failed;
      }
      slots[k].pid = 0;
      if (next < end) start(k);
      break;
    }
  }
  return failed;
}

// The smallest trash-can slack of each minute, as "0.268 0.155 0.034".
std::string ByMinute(const fairness::Run& run) {
  std::string out;
  char cell[32];
  for (float v : run.canSlackByMinute) {
    if (v >= 1e8f) std::snprintf(cell, sizeof cell, "%s-", out.empty() ? "" : " ");
    else std::snprintf(cell, sizeof cell, "%s%.3f", out.empty() ? "" : " ", v);
    out += cell;
  }
  return out;
}

std::string Distance(float meters) {
  if (meters < 0) return "none (no death)";
  char b[32];
  std::snprintf(b, sizeof b, "%.1f m", meters);
  return b;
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
  for (const Options::Bot& bot : o.bots) {
    const auto began = std::chrono::steady_clock::now();
    long peakKb = 0;
    fairness::Run run;
    run.reactionMs = bot.reactionMs;
    run.jitterMs = bot.jitterMs;
    run.role = bot.role;
    const std::string folder =
        std::to_string(bot.reactionMs) + "ms" + (bot.jitterMs > 0 ? "-" + std::to_string(bot.jitterMs) : "");
    const fs::path runs = fs::path(o.out) / "runs" / folder;
    fs::remove_all(runs);
    const int failed = RunSeeds(o, bot, runs, peakKb);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::string error;
    for (long seed = o.first; seed < o.first + o.seeds; ++seed) {
      std::ifstream in(runs / ("seed-" + std::to_string(seed) + ".json"));
      std::stringstream text;
      text << in.rdbuf();
      if (!in || !run.Add(seed, text.str(), error)) {
        std::fprintf(stderr, "nl_fairness: seed %ld with the %s bot: %s\n", seed, run.Name().c_str(),
                     in ? error.c_str() : "no report was written");
        failedRuns = true;
      }
    }
    failedRuns = failedRuns || failed > 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: %d seeds x %d s in %.1f s wall on %d processes at a time (%.0f simulated s per wall s), "
                  "peak resident memory of a run %.1f MB\n",
                  run.Name().c_str(), o.seeds, o.seconds, wall, o.jobs, run.simulatedSeconds / wall, peakKb / 1024.0);
    timing << line;
    std::printf("nl_fairness: %s", line);
    summary.runs.push_back(std::move(run));
  }
  std::ofstream(fs::path(o.out) / "summary.json") << summary.Json().dump(2) << '\n';
  std::ofstream(fs::path(o.out) / "report.svg") << fairness::Svg(summary);
  std::ofstream(fs::path(o.out) / "timing.txt") << timing.str();
  for (const fairness::Run& run : summary.runs) {
    std::printf("nl_fairness: %s: %zu deaths in %d seeds, %zu obstacles met, smallest slack %.3f s\n",
                run.Name().c_str(), run.deaths.size(), o.seeds, run.met, run.smallest.slack);
    std::printf("nl_fairness: %s: %d deaths in the first 60 s; distance at the first death: median %s, "
                "10th percentile %s (%zu seeds without a death)\n",
                run.Name().c_str(), run.DeathsInFirstMinute(), Distance(run.FirstDeathDistance(0.5)).c_str(),
                Distance(run.FirstDeathDistance(0.1)).c_str(), run.seedsWithoutDeath);
    std::printf("nl_fairness: %s: smallest trash-can slack by minute (s): %s\n", run.Name().c_str(),
                ByMinute(run).c_str());
  }
  bool missed = false;
  for (const fairness::Verdict& v : fairness::Targets(summary.runs, o.seconds)) {
    std::printf("nl_fairness: target: %s: %s (%s)\n", v.target.c_str(), v.met ? "met" : "MISSED", v.figure.c_str());
    missed = missed || !v.met;
  }
  std::printf("nl_fairness: %s/summary.json, %s/report.svg\n", o.out.c_str(), o.out.c_str());
  if (failedRuns) return 2;
  return missed ? 1 : 0;
}
