// Label texts through the window's text renderer: the first line is a font
// size, a wrap width and a line spacing, the rest the text (size tags and
// all), cut to what a label keeps. Whatever it holds, the image and every
// surface made on the way stay within the text bounds, and the measure
// without rasterising agrees with the image wherever the image is not cut.
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlTextRenderer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLimits.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static const bool opened = TTF_Init() == 0;
  static eng::SdlTextRenderer* renderer = new eng::SdlTextRenderer();  // kept: fonts outlive the run
  if (!opened) fuzz::Broken("no font library");
  const std::string input(fuzz::Text(data, size));
  const size_t eol = input.find('\n');
  const std::string head = input.substr(0, eol);
  std::string text = eol == std::string::npos ? std::string() : input.substr(eol + 1);
  char* at = nullptr;
  const float fontSize = std::strtof(head.c_str(), &at);
  const long wrapWidth = std::strtol(at, &at, 10);
  const float lineSpacing = *at ? std::strtof(at, nullptr) : 1.0f;

  std::string cut;
  if (eng::CutText(text, eng::kMaxLabelCharacters, cut)) text = cut;
  std::vector<eng::TextSpan> spans;
  eng::ParseRichText(text, fontSize, spans);
  eng::TextRequest request;
  request.spans = &spans;
  request.font = "fonts/DejaVuSans-Bold";
  request.wrapWidth = int(std::max(0L, std::min(wrapWidth, 100000L)));
  request.lineSpacing = lineSpacing;
  const auto [width, height] = renderer->Size(request);
  if (SDL_Surface* image = renderer->Render(request)) {
    if (!eng::WithinTextBounds(image->w, image->h)) fuzz::Broken("an image beyond the text bounds");
    if (eng::WithinTextBounds(width, height) && (image->w != width || image->h != height))
      fuzz::Broken("the measure differs from the image");
    SDL_FreeSurface(image);
  }
  if (renderer->LargestSurface() > eng::kMaxTextPixels) fuzz::Broken("a surface beyond the text bounds");
  return 0;
}
