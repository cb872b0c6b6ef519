#pragma once
// A frame the game drew, read back once as the bare SDL calls that draw the
// same: the baseline of the drawing benchmarks. Each picture and text is a
// copy of its texture (turned and flipped by SDL's own copy where the game's
// was), a plain rect a fill, a repeating picture's upright pieces copies of
// their rects, any other mesh SDL's geometry.
#include <SDL.h>

#include <vector>

namespace eng {
class SdlBackend;
}

namespace bench {

struct BareDraw {
  std::vector<SDL_Vertex> geometry;  // a mesh that is no row of upright quads
  std::vector<int> indices;
  SDL_Texture* texture = nullptr;    // none: a fill
  SDL_FRect dst{};
  SDL_Rect src{};
  bool whole = true, turned = false;
  double angle = 0;
  SDL_FPoint center{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color tint{};
};

// The draws of the frame the backend drew last.
std::vector<BareDraw> ReadFrame(eng::SdlBackend& backend);
// Clears, draws the frame and presents it.
void DrawBareFrame(SDL_Renderer* renderer, const std::vector<BareDraw>& frame);

}  // namespace bench
