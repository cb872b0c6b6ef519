#pragma once
// Shapes and rasterises label texts with SDL_ttf (HarfBuzz inside): spans of
// several sizes on shared baselines, word wrapping (CJK may break between any
// two characters), right-to-left lines for Arabic and Hebrew, and a fallback
// font for characters the label's font lacks. The result is white on
// transparent; the label's colour tints it when drawn.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/TextRequest.h"

namespace eng {

class SdlTextRenderer {
 public:
  SdlTextRenderer() = default;
  ~SdlTextRenderer();
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  // A new ARGB surface (the caller frees it), or nullptr when nothing shows.
  SDL_Surface* Render(const TextRequest& request);
  void CloseFonts();

 private:
  // Characters of one font and size; a word is one piece or several (when
  // it mixes fonts or sizes), and a line may only end after a word.
  struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    int width = 0;
    int trailing = 0;         // width of the spaces it ends with
    bool endsWord = false;    // a line may end after it
    bool newline = false;     // a line must end after it
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, height = 0;
  };

  TTF_Font* Font(const std::string& path, int pixelSize);
  void Tried(const std::string& path, const std::string& why);
  TTF_Font* NoFontLeft(int pixelSize);
  TTF_Font* FontFor(uint32_t codePoint, TTF_Font* primary, int pixelSize);
  void CutPieces(const TextRequest& request);
  void CutSpan(const std::string& text, TTF_Font* primary, int pixelSize);
  void BreakLines(int wrapWidth, float lineSpacing);
  void FinishLine(Line& line, float lineSpacing) const;
  void Measure(Piece& piece);
  void Shape(TTF_Font* font, const std::string& text);
  SDL_Surface* Compose(TextAlign align);

  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;    // owned
  std::map<std::pair<std::string, int>, TTF_Font*> standIns_; // the default font for a missing one
  std::set<std::string> warned_;
  std::vector<std::pair<std::string, std::string>> tried_;  // fonts that did not open, and why
  bool noFontSaid_ = false;
  std::vector<Piece> pieces_;
  std::vector<Line> lines_;
  bool rightToLeft_ = false;
};

}  // namespace eng
