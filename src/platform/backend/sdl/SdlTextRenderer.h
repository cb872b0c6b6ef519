#pragma once
// Shapes and rasterises label texts with SDL_ttf (HarfBuzz inside): spans of
// several sizes on shared baselines, word wrapping (CJK may break between any
// two characters), right-to-left lines for Arabic and Hebrew ordered by the
// Unicode bidirectional algorithm (so digits and Latin words inside them read
// left to right), and a chain of fallback fonts for characters the label's
// font lacks. The result is white on transparent; the label's colour tints it
// when drawn.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/ubidi.h>

#include "platform/render/TextRequest.h"

namespace eng {

class SdlTextRenderer {
 public:
  SdlTextRenderer() = default;
  ~SdlTextRenderer();
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  // A new ARGB surface (the caller frees it), or nullptr when nothing shows.
  // It is at most kMaxTextSide on a side and kMaxTextPixels in all, and so is
  // every surface made on the way (platform/ui/TextLimits.h).
  SDL_Surface* Render(const TextRequest& request);
  // Width and height of the text as laid out, before those bounds, rasterising
  // nothing; {0, 0} when nothing shows.
  std::pair<int, int> Size(const TextRequest& request);
  // The pixels of the largest surface made so far, glyph runs included.
  int64_t LargestSurface() const { return largestSurface_; }
  void CloseFonts();
  // The font that draws a character for a label of the given font: the font
  // itself, else the first of the fallback chain that has it; nullptr when
  // none does (the character would show as a box).
  TTF_Font* FontFor(uint32_t codePoint, const std::string& font, int pixelSize);
  // What Render would draw, line by line: each stretch of one font and one
  // direction in the order it shows from left to right ("<" marks a stretch
  // shaped right to left), for tests and for reading a layout in a bug report.
  std::vector<std::string> DisplayOrder(const TextRequest& request);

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
  // A line is a run of pieces_, so that laying a text out again reuses
  // every buffer of the last layout.
  struct Line {
    size_t first = 0, end = 0;  // pieces_[first, end)
    int width = 0, ascent = 0, height = 0;
    bool Empty() const { return first == end; }
  };
  // A stretch of a line in one font and one direction, in display order.
  struct Segment {
    TTF_Font* font = nullptr;
    std::string text;
    bool rightToLeft = false;
  };

  // Fonts by path and pixel size, found without making a key.
  struct FontKey {
    std::string_view path;
    int size;
  };
  struct FontOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    }
    bool operator()(const std::pair<std::string, int>& a, const FontKey& b) const {
      return std::pair<std::string_view, int>(a.first, a.second) < std::pair(b.path, b.size);
    }
    bool operator()(const FontKey& a, const std::pair<std::string, int>& b) const {
      return std::pair(a.path, a.size) < std::pair<std::string_view, int>(b.first, b.second);
    }
  };
  using FontMap = std::map<std::pair<std::string, int>, TTF_Font*, FontOrder>;

  TTF_Font* Font(std::string_view path, int pixelSize);
  void Tried(std::string_view path, const std::string& why);
  TTF_Font* NoFontLeft(int pixelSize);
  TTF_Font* FontFor(uint32_t codePoint, TTF_Font* primary, int pixelSize);
  void CutPieces(const TextRequest& request);
  void CutSpan(const std::string& text, TTF_Font* primary, int pixelSize);
  void BreakLines(int wrapWidth, float lineSpacing);
  void FinishLine(Line& line, float lineSpacing);
  Piece& OpenPiece();  // pieces_[pieceCount_], emptied; counted once finished
  void Measure(Piece& piece);
  void Shape(TTF_Font* font, const std::string& text);
  void Shape(TTF_Font* font, const std::string& text, bool rightToLeft);
  void VisualSegments(const Line& line);
  bool Layout(const TextRequest& request);  // false when nothing shows
  std::pair<int, int> Extent() const;      // of lines_: the widest line and the sum of heights
  bool FitSegment(Segment& segment, int room);  // false when not one character fits
  SDL_Surface* Compose(TextAlign align);
  void Made(const SDL_Surface* surface);  // counts it towards LargestSurface

  FontMap fonts_;     // owned
  FontMap standIns_;  // the default font for a missing one
  std::set<std::string> warned_;
  std::vector<std::pair<std::string, std::string>> tried_;  // fonts that did not open, and why
  bool noFontSaid_ = false;
  int64_t largestSurface_ = 0;
  std::vector<Piece> pieces_;
  std::vector<Line> lines_;
  size_t pieceCount_ = 0;  // pieces_ in use; those after it keep their buffers for the next text
  bool rightToLeft_ = false;
  // Reused by VisualSegments.
  UBiDi* bidi_ = nullptr;
  std::string lineText_;
  std::vector<std::pair<size_t, TTF_Font*>> fontRuns_;  // end byte and font of each run of one font
  std::vector<UChar> utf16_;
  std::vector<size_t> byteAt_;                          // byte offset of each UTF-16 unit, and the end
  std::vector<Segment> segments_;
  size_t segmentCount_ = 0;
  std::string word_;
};

}  // namespace eng
