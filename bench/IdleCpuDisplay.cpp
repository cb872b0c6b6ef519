/*
 * Makes sure that benchmarks which open a window have a display. EnsureDisplay decides once per
 * process and keeps the answer: a non-empty DISPLAY is used as it is, otherwise StartServer spawns
 * Xvfb, waits on a pipe for its display number and puts that in DISPLAY. The server's pid is
 * shared with StopServer, which runs at exit, or at once when no number arrives.
 */
#include "IdleCpuDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace bench {

namespace {

pid_t g_server = 0;

void StopServer() {
  // Zero means no server; kill with pid 0 would signal this process's own group.
  if (g_server <= 0) return;
  kill(g_server, SIGTERM);
  waitpid(g_server, nullptr, 0);
  g_server = 0;
}

// Starts Xvfb on a free display; it writes the display's number to the pipe.
bool StartServer() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  int failed = posix_spawnp(&g_server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this end stayed open, read below would wait forever if the server died without writing.
  close(fds[1]);
  if (failed) {
    close(fds[0]);
    g_server = 0;
    return false;
  }
  char number[16] = {};
  ssize_t n = read(fds[0], number, sizeof number - 1);
  close(fds[0]);
  if (n <= 0) {
    StopServer();
    return false;
  }
  char display[24];
  std::snprintf(display, sizeof display, ":%d", std::atoi(number));
  setenv("DISPLAY", display, 1);
  std::atexit(StopServer);
  std::fprintf(stderr, "bench: started Xvfb on %s for the window benchmarks\n", display);
  return true;
}

}  // namespace

bool EnsureDisplay() {
  static const bool ready = [] {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    if (StartServer()) return true;
    std::fprintf(stderr, "bench: no display and no Xvfb: the window benchmarks are skipped\n");
    return false;
  }();
  return ready;
}

}  // namespace bench
