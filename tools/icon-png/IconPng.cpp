// Rasterises the game's icon for the desktop's icon theme:
//   nl_icon_png ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4 || std::atoi(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: nl_icon_png ICON.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!icon || IMG_SavePNG(icon, argv[3]) != 0) {
    std::fprintf(stderr, "nl_icon_png: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(icon);
  return 0;
}
