// The start-up and the footprint of a window run, each against a bare SDL
// program (tools/bare-window) that opens a window of the same size and
// presents once the way the game presents (the software renderer, its frame
// shown without OpenGL), both started as processes under the same display
// (Xvfb when there is none), alternated:
//   first-frame         our time from the start of the process to the log line
//                       of its first presented frame (the entry scene), over
//                       the bare program's time to its "presented" line;
//                       medians of several runs each (the first of ours fills
//                       the picture cache and is quoted apart).
//   first-frame-street  the same for the street's first frame, against the
//                       bare program drawing a picture of the window's size.
//   window-memory       (our peak resident - the bare program's) / 32 MB over
//                       60 frames, from start to exit; the headless run's peak
//                       is quoted beside it.
// SDL's own way of showing a software frame (through OpenGL, slower and
// larger) is quoted beside each.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "IdleCpuDisplay.h"
#include "Targets.h"

extern char** environ;

namespace {

constexpr int kRuns = 7;
constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

std::string BinaryFolder() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

struct Run {
  double msToLine = kNotMeasured;  // from the spawn to the awaited line on standard error
  double peakMb = kNotMeasured;
  bool ok = false;
};

// Starts argv with the environment plus `extra`; waits for a standard error
// line holding `line` (none: waits for the end), then lets the process end.
Run Start(std::vector<std::string> args, const std::vector<std::string>& extra, const char* line, bool stopAfterLine) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& x : extra) {
    std::string key = x.substr(0, x.find('=') + 1);
    env.erase(std::remove_if(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(key, 0) == 0; }),
              env.end());
    env.push_back(x);
  }
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  auto start = std::chrono::steady_clock::now();
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  Run run;
  if (failed) {
    close(fds[0]);
    return run;
  }
  std::string text;
  char buffer[4096];
  bool seen = false;
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
    text.append(buffer, size_t(n));
    if (!seen && line && text.find(line) != std::string::npos) {
      seen = true;
      run.msToLine = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (stopAfterLine) kill(pid, SIGTERM);
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const char* kPeak = "peak: ";
  if (size_t at = text.rfind(kPeak); at != std::string::npos) run.peakMb = std::atof(text.c_str() + at + strlen(kPeak));
  run.ok = (seen || (!line && run.peakMb == run.peakMb)) && (stopAfterLine || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
  if (!run.ok) std::fprintf(stderr, "bench: %s did not run as expected:\n%s\n", args[0].c_str(), text.c_str());
  return run;
}

double Median(std::vector<double> v) {
  if (v.empty()) return kNotMeasured;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A fresh data and picture-cache folder for the measured runs.
struct Folders {
  std::string root;
  Folders() {
    root = (std::filesystem::temp_directory_path() / ("nl-bench-start-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/data");
  }
  ~Folders() { std::filesystem::remove_all(root); }
  std::vector<std::string> Env() const { return {"XDG_CACHE_HOME=" + root + "/cache", "SDL_RENDER_DRIVER=software"}; }
};

std::vector<std::string> Ours(const Folders& f, std::vector<std::string> more) {
  std::vector<std::string> args{BinaryFolder() + "/ninelives", "--size", "1280x720", "--data-dir", f.root + "/data"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}
// The bare program presenting as the game does: its frame shown without OpenGL.
std::vector<std::string> Bare(bool picture = false) {
  std::vector<std::string> args{BinaryFolder() + "/nl_bare_window", "--no-gl-framebuffer", "1280", "720"};
  if (picture) args.insert(args.begin() + 2, "--picture");
  return args;
}
// The same through SDL's default, OpenGL: quoted beside.
std::vector<std::string> BareThroughGl() { return {BinaryFolder() + "/nl_bare_window", "1280", "720"}; }
// The same run with its peak resident memory measured by the bare program's
// --peak-of (a small process between: this one's own peak would count).
std::vector<std::string> PeakOf(std::vector<std::string> run) {
  run.insert(run.begin(), {BinaryFolder() + "/nl_bare_window", "--peak-of"});
  return run;
}

// Our first frame of `scene` (empty: the entry scene) against the bare program's.
double FirstFrameOf(const char* label, std::vector<std::string> scene, bool picture) {
  if (!bench::EnsureDisplay()) return kNotMeasured;
  Folders folders;
  Run cold = Start(Ours(folders, scene), folders.Env(), "start: first frame after", true);
  if (!cold.ok) return kNotMeasured;
  std::vector<double> ours, bare, throughGl;
  for (int i = 0; i < kRuns; ++i) {
    Run b = Start(Bare(picture), folders.Env(), "presented", false);
    Run o = Start(Ours(folders, scene), folders.Env(), "start: first frame after", true);
    Run g = Start(BareThroughGl(), folders.Env(), "presented", false);
    if (!b.ok || !o.ok || !g.ok) return kNotMeasured;
    bare.push_back(b.msToLine);
    ours.push_back(o.msToLine);
    throughGl.push_back(g.msToLine);
  }
  double o = Median(ours), b = Median(bare), g = Median(throughGl);
  std::printf("  %s: ours %.0f ms (the first start, filling the picture cache, %.0f ms), bare SDL %.0f ms; "
              "medians of %d\n", label, o, cold.msToLine, b, kRuns);
  std::printf("  %s: a bare SDL program showing its frame through OpenGL: %.0f ms (ours %.2f times it)\n", label,
              g, o / g);
  return o / b;
}

double MeasureFirstFrame() { return FirstFrameOf("first-frame", {}, false); }
double MeasureFirstFrameStreet() { return FirstFrameOf("first-frame-street", {"--scene", "Street"}, true); }

double MeasureWindowMemory() {
  if (!bench::EnsureDisplay()) return kNotMeasured;
  Folders folders;
  std::vector<double> ours, bare, headless, throughGl;
  for (int i = 0; i < 3; ++i) {
    Run b = Start(PeakOf(Bare()), folders.Env(), nullptr, false);
    Run g = Start(PeakOf(BareThroughGl()), folders.Env(), nullptr, false);
    Run o = Start(PeakOf(Ours(folders, {"--frames", "60"})), folders.Env(), nullptr, false);
    Run h = Start(PeakOf(Ours(folders, {"--headless", "--frames", "60"})), folders.Env(), nullptr, false);
    if (!b.ok || !g.ok || !o.ok || !h.ok) return kNotMeasured;
    bare.push_back(b.peakMb);
    throughGl.push_back(g.peakMb);
    ours.push_back(o.peakMb);
    headless.push_back(h.peakMb);
  }
  double o = Median(ours), b = Median(bare), h = Median(headless);
  std::printf("  window-memory: ours %.1f MB peak resident, bare SDL %.1f MB, %.1f MB more; headless %.1f MB\n", o, b,
              o - b, h);
  std::printf("  window-memory: a bare SDL program showing its frame through OpenGL: %.1f MB (ours %.1f MB more)\n",
              Median(throughGl), o - Median(throughGl));
  return (o - b) / 32.0;
}

NL_TARGET_VALUE("first-frame", MeasureFirstFrame, 2.00);
NL_TARGET_VALUE("first-frame-street", MeasureFirstFrameStreet, 1.50);
NL_TARGET_VALUE("window-memory", MeasureWindowMemory, 1.00);

}  // namespace
