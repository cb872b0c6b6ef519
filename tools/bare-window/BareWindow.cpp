// The baseline of the start-up benchmarks: a bare SDL program that opens a
// window of the game's size, presents one cleared frame, says so on standard
// error ("presented") and exits. Nothing else is loaded.
//
// With --no-gl-framebuffer first, a software frame is shown without OpenGL
// (X11 shared memory), as the game does; by default SDL's own way.
//
// With --peak-of COMMAND ARGS... it opens nothing: it runs the command and
// prints the command's peak resident memory at its end ("peak: N MB"). A
// small process forks it, so the figure is the command's own (a child
// spawned straight from a large process is charged that process's peak).
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int PeakOf(char** command) {
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(command[0], command);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 2;
  std::fprintf(stderr, "peak: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--peak-of") == 0) return PeakOf(argv + 2);
  if (argc > 1 && std::strcmp(argv[1], "--no-gl-framebuffer") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    --argc;
    ++argv;
  }
  int width = argc > 2 ? std::atoi(argv[1]) : 1280, height = argc > 2 ? std::atoi(argv[2]) : 720;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "presented\n");
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
