// The baseline of the start-up benchmarks: a bare SDL program that opens a
// window of the game's size, presents one cleared frame, says so on standard
// error ("presented") and exits. Nothing else is loaded.
//
// With --no-gl-framebuffer first, a software frame is shown without OpenGL
// (X11 shared memory), as the game does; by default SDL's own way. With
// --picture next, the frame is a picture of the window's size (made in
// memory, turned into a texture and drawn), as a game's first frame shows.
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
  bool picture = false;
  if (argc > 1 && std::strcmp(argv[1], "--picture") == 0) {
    picture = true;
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
  if (picture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      for (int y = 0; y < height; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | Uint32(x & 0xFF) << 16 | Uint32(y & 0xFF) << 8 | 0x60;
      }
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
      SDL_FreeSurface(surface);
      if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      if (texture) SDL_DestroyTexture(texture);
    }
  }
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "presented\n");
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
