#include "platform/backend/sdl/SdlTextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/ui/TextLimits.h"

namespace eng {

namespace {

constexpr const char* kDefaultFont = "fonts/DejaVuSans";
// Asked in order for a character the label's font lacks: kana and Chinese,
// then Hangul (which the first has only a few syllables of), then the plain
// face. Hangul asks the Hangul face first, so a word never mixes two styles.
constexpr const char* kFallbackFonts[] = {"fonts/DroidSansFallbackFull", "fonts/NanumGothicBold", kDefaultFont};
constexpr const char* kHangulFallbackFonts[] = {"fonts/NanumGothicBold", "fonts/DroidSansFallbackFull", kDefaultFont};
constexpr size_t kMostFonts = 48;

// A fallback font is only asked for characters the label's font lacks: when
// it cannot open, the chain goes on without it.
bool IsFallbackFont(std::string_view path) {
  for (const char* fallback : kFallbackFonts)
    if (path == fallback && path != kDefaultFont) return true;
  return false;
}

// Decodes one UTF-8 character at s[i], advancing i; U+FFFD for bad bytes.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || s.size() - i <= size_t(extra)) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += size_t(extra) + 1;
  return cp;
}

bool IsRightToLeft(uint32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsHangul(uint32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7FF);
}
bool IsArabic(uint32_t c) { return (c >= 0x0600 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

// Scripts whose lines may break between any two characters. Korean puts
// spaces between its words and breaks there, like Latin text.
bool BreaksAnywhere(uint32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

const char* ScriptOf(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodePoint(text, i);
    if (IsArabic(c)) return "Arab";
    if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
    if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
    if (c >= 0x0370 && c <= 0x03FF) return "Grek";
    if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
    if (c >= 0x3040 && c <= 0x30FF) return "Kana";
    if (c >= 0xAC00 && c <= 0xD7AF) return "Hang";
    if (BreaksAnywhere(c)) return "Hani";
  }
  return "Latn";
}

}  // namespace

SdlTextRenderer::~SdlTextRenderer() {
  CloseFonts();
  if (bidi_) ubidi_close(bidi_);
}

void SdlTextRenderer::CloseFonts() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
  standIns_.clear();
}

TTF_Font* SdlTextRenderer::Font(std::string_view path, int pixelSize) {
  const FontKey found{path, pixelSize};
  if (auto hit = fonts_.find(found); hit != fonts_.end()) return hit->second;
  if (auto hit = standIns_.find(found); hit != standIns_.end()) return hit->second;
  const auto key = std::make_pair(std::string(path), pixelSize);
  std::string file = Assets::Resolve(key.first, {".ttf", ".otf"});
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  const std::string why = file.empty() ? std::string("no such file") : std::string(TTF_GetError());
  if (!font) Tried(path, why);
  if (font || IsFallbackFont(path)) {
    fonts_[key] = font;
    return font;
  }
  if (path == kDefaultFont) {
    TTF_Font* last = NoFontLeft(pixelSize);
    standIns_[key] = last;
    return last;
  }
  // A missing font is said once; the default font stands in for it.
  if (warned_.insert(key.first).second)
    Log::Warning("text: cannot open the font '" + key.first + "' (" + why + "); using " + kDefaultFont);
  TTF_Font* standIn = Font(kDefaultFont, pixelSize);
  standIns_[key] = standIn;
  return standIn;
}

void SdlTextRenderer::Tried(std::string_view path, const std::string& why) {
  for (const auto& [p, w] : tried_)
    if (p == path) return;
  tried_.emplace_back(std::string(path), why);
}

// Without the default font the fallback fonts are the last stand-ins; when
// they fail too, one error says every font tried and where they were looked for.
TTF_Font* SdlTextRenderer::NoFontLeft(int pixelSize) {
  for (const char* fallback : kFallbackFonts)
    if (IsFallbackFont(fallback))
      if (TTF_Font* last = Font(fallback, pixelSize)) return last;
  if (noFontSaid_) return nullptr;
  noFontSaid_ = true;
  std::string list;
  for (const auto& [path, why] : tried_) list += (list.empty() ? "" : ", ") + ("'" + path + "' (" + why + ")");
  Log::Error("text: no font can be opened, so no text is drawn: tried " + list + " (as .ttf or .otf) in " +
             Assets::Root());
  return nullptr;
}

TTF_Font* SdlTextRenderer::FontFor(uint32_t c, TTF_Font* primary, int pixelSize) {
  if (c < 0x80 || !primary || TTF_GlyphIsProvided32(primary, c)) return primary;
  for (const char* other : IsHangul(c) ? kHangulFallbackFonts : kFallbackFonts) {
    TTF_Font* font = Font(other, pixelSize);
    if (font && TTF_GlyphIsProvided32(font, c)) return font;
  }
  return primary;
}

TTF_Font* SdlTextRenderer::FontFor(uint32_t c, const std::string& font, int pixelSize) {
  TTF_Font* primary = Font(font, pixelSize);
  TTF_Font* chosen = FontFor(c, primary, pixelSize);
  return chosen && TTF_GlyphIsProvided32(chosen, c) ? chosen : nullptr;
}

void SdlTextRenderer::Shape(TTF_Font* font, const std::string& text) {
  const char* script = ScriptOf(text);
  Shape(font, text, script[0] == 'A' || (script[0] == 'H' && script[1] == 'e'));
}

void SdlTextRenderer::Shape(TTF_Font* font, const std::string& text, bool rightToLeft) {
  TTF_SetFontScriptName(font, ScriptOf(text));
  TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Cuts a line into segments of one font and one direction, in the order they
// show from left to right. The bidirectional algorithm orders the runs of the
// line (an Arabic line holding "1234" or "Nine Lives" keeps those left to
// right); each run is then split where the font changes, and the pieces of a
// right-to-left run are placed from its logical end.
void SdlTextRenderer::VisualSegments(const Line& line) {
  segmentCount_ = 0;
  lineText_.clear();
  fontRuns_.clear();
  for (size_t k = line.first; k < line.end; ++k) {
    const Piece& p = pieces_[k];
    if (p.text.empty()) continue;
    lineText_ += p.text;
    if (!fontRuns_.empty() && fontRuns_.back().second == p.font) fontRuns_.back().first = lineText_.size();
    else fontRuns_.emplace_back(lineText_.size(), p.font);
  }
  if (lineText_.empty()) return;

  utf16_.clear();
  byteAt_.clear();
  bool anyRightToLeft = rightToLeft_;
  for (size_t i = 0; i < lineText_.size();) {
    size_t start = i;
    uint32_t c = NextCodePoint(lineText_, i);
    anyRightToLeft = anyRightToLeft || IsRightToLeft(c);
    if (c > 0xFFFF) {
      utf16_.push_back(UChar(0xD800 + ((c - 0x10000) >> 10)));
      utf16_.push_back(UChar(0xDC00 + ((c - 0x10000) & 0x3FF)));
      byteAt_.insert(byteAt_.end(), {start, start});
    } else {
      utf16_.push_back(UChar(c));
      byteAt_.push_back(start);
    }
  }
  byteAt_.push_back(lineText_.size());

  auto addRun = [&](size_t from, size_t to, bool rightToLeft) {
    size_t first = segmentCount_;
    size_t runStart = 0;
    for (const auto& [runEnd, font] : fontRuns_) {
      size_t a = std::max(from, runStart), b = std::min(to, runEnd);
      if (a < b) {
        if (segmentCount_ == segments_.size()) segments_.emplace_back();
        Segment& segment = segments_[segmentCount_++];
        segment.font = font;
        segment.text.assign(lineText_, a, b - a);
        segment.rightToLeft = rightToLeft;
      }
      runStart = runEnd;
    }
    if (rightToLeft) std::reverse(segments_.begin() + long(first), segments_.begin() + long(segmentCount_));
  };

  UErrorCode status = U_ZERO_ERROR;
  if (anyRightToLeft && !bidi_) bidi_ = ubidi_open();
  if (anyRightToLeft && bidi_)
    ubidi_setPara(bidi_, utf16_.data(), int32_t(utf16_.size()), rightToLeft_ ? UBIDI_RTL : UBIDI_LTR, nullptr,
                  &status);
  int32_t runs = anyRightToLeft && bidi_ && U_SUCCESS(status) ? ubidi_countRuns(bidi_, &status) : -1;
  if (runs < 0 || U_FAILURE(status)) {
    addRun(0, lineText_.size(), false);  // left to right only (or the algorithm failed)
    return;
  }
  for (int32_t r = 0; r < runs; ++r) {
    int32_t start = 0, length = 0;
    UBiDiDirection direction = ubidi_getVisualRun(bidi_, r, &start, &length);
    addRun(byteAt_[size_t(start)], byteAt_[size_t(start + length)], direction == UBIDI_RTL);
  }
}

void SdlTextRenderer::Measure(Piece& p) {
  p.width = p.trailing = 0;
  if (p.text.empty()) return;
  int w = 0, h = 0;
  Shape(p.font, p.text);
  if (TTF_SizeUTF8(p.font, p.text.c_str(), &w, &h) == 0) p.width = w;
  size_t letters = p.text.find_last_not_of(" \t");
  if (letters == std::string::npos) {
    p.trailing = p.width;
  } else if (letters + 1 < p.text.size()) {
    word_.assign(p.text, 0, letters + 1);
    if (TTF_SizeUTF8(p.font, word_.c_str(), &w, &h) == 0) p.trailing = p.width - w;
  }
}

void SdlTextRenderer::CutPieces(const TextRequest& request) {
  pieceCount_ = 0;
  rightToLeft_ = false;
  bool directionKnown = false;
  for (const TextSpan& span : *request.spans) {
    // The paragraph runs the way of its first letter.
    for (size_t i = 0; i < span.text.size() && !directionKnown;) {
      uint32_t c = NextCodePoint(span.text, i);
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0) {
        rightToLeft_ = IsRightToLeft(c);
        directionKnown = true;
      }
    }
    const int pixelSize = FontPixels(span.size, request.scale);
    if (TTF_Font* primary = Font(request.font, pixelSize)) CutSpan(span.text, primary, pixelSize);
  }
  for (size_t k = 0; k < pieceCount_; ++k) Measure(pieces_[k]);
}

SdlTextRenderer::Piece& SdlTextRenderer::OpenPiece() {
  if (pieceCount_ == pieces_.size()) pieces_.emplace_back();
  Piece& p = pieces_[pieceCount_];
  p.text.clear();
  p.font = nullptr;
  p.width = p.trailing = 0;
  p.endsWord = p.newline = false;
  return p;
}

// A word is its letters and the spaces after it; a CJK character is a word of
// its own; a change of font inside a word starts a new piece of the same word.
void SdlTextRenderer::CutSpan(const std::string& s, TTF_Font* primary, int pixelSize) {
  Piece* open = &OpenPiece();
  bool inSpaces = false;
  auto finish = [&](bool endsWord, bool newline) {
    if (open->text.empty() && !newline) return;
    if (!open->font) open->font = primary;
    open->endsWord = endsWord || newline;
    open->newline = newline;
    ++pieceCount_;
    open = &OpenPiece();
    inSpaces = false;
  };
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    uint32_t c = NextCodePoint(s, i);
    if (c == '\n') {
      finish(true, true);
      continue;
    }
    bool space = c == ' ' || c == '\t';
    if (!space) {
      TTF_Font* font = FontFor(c, primary, pixelSize);
      if (inSpaces || (BreaksAnywhere(c) && !open->text.empty())) finish(true, false);
      else if (open->font && open->font != font) finish(false, false);
      if (!open->font) open->font = font;
    } else {
      inSpaces = true;
      if (!open->font) open->font = primary;
    }
    open->text.append(s, start, i - start);
    if (!space && BreaksAnywhere(c)) finish(true, false);
  }
  finish(inSpaces, false);
}

void SdlTextRenderer::BreakLines(int wrapWidth, float lineSpacing) {
  lines_.clear();
  lines_.push_back(Line{});
  for (size_t i = 0; i < pieceCount_;) {
    // The next word: pieces up to one that ends it.
    size_t end = i;
    int width = 0;
    while (end < pieceCount_) {
      width += pieces_[end].width;
      if (pieces_[end++].endsWord) break;
    }
    int needed = width - pieces_[end - 1].trailing;
    Line* line = &lines_.back();
    if (wrapWidth > 0 && !line->Empty() && line->width + needed > wrapWidth) {
      lines_.push_back(Line{i, i});
      line = &lines_.back();
    }
    line->end = end;
    line->width += width;
    if (pieces_[end - 1].newline) lines_.push_back(Line{end, end});
    i = end;
  }
  if (lines_.size() > 1 && lines_.back().Empty()) lines_.pop_back();
  for (Line& line : lines_) FinishLine(line, lineSpacing);
}

void SdlTextRenderer::FinishLine(Line& line, float lineSpacing) {
  // The spaces that end a line take no room.
  if (!line.Empty()) {
    Piece& last = pieces_[line.end - 1];
    line.width -= last.trailing;
    while (!last.text.empty() && (last.text.back() == ' ' || last.text.back() == '\t')) last.text.pop_back();
  }
  for (size_t k = line.first; k < line.end; ++k) {
    const Piece& p = pieces_[k];
    line.ascent = std::max(line.ascent, TTF_FontAscent(p.font));
    line.height = std::max(line.height, TTF_FontLineSkip(p.font));
  }
  // Past the largest side one line is already too tall: held there, a sum of lines stays an int.
  line.height = std::clamp(ClampedTo<int>(std::round(line.height * lineSpacing)), 0, kMaxTextSide + 1);
}

std::pair<int, int> SdlTextRenderer::Extent() const {
  int width = 0, height = 0;
  for (const Line& line : lines_) {
    width = std::max(width, line.width);
    height += line.height;
  }
  return {width, height};
}

// The longest start of a segment no wider than room, in whole characters.
bool SdlTextRenderer::FitSegment(Segment& segment, int room) {
  int w = 0, h = 0;
  if (TTF_SizeUTF8(segment.font, segment.text.c_str(), &w, &h) != 0) return false;
  if (w <= room) return true;
  size_t lo = 0, hi = segment.text.size();  // lo fits, hi does not (byte ends of code points)
  auto fits = [&](size_t end) {
    word_.assign(segment.text, 0, end);
    return TTF_SizeUTF8(segment.font, word_.c_str(), &w, &h) == 0 && w <= room;
  };
  while (hi - lo > 1) {
    size_t mid = lo + (hi - lo) / 2;
    while (mid > lo && (static_cast<unsigned char>(segment.text[mid]) & 0xC0) == 0x80) --mid;
    if (mid == lo) break;
    (fits(mid) ? lo : hi) = mid;
  }
  segment.text.resize(lo);
  return lo > 0;
}

void SdlTextRenderer::Made(const SDL_Surface* surface) {
  largestSurface_ = std::max(largestSurface_, int64_t(surface->w) * surface->h);
}

SDL_Surface* SdlTextRenderer::Compose(TextAlign align) {
  auto [width, height] = Extent();
  if (width <= 0 || height <= 0) return nullptr;
  // What lies past the bounds is left off (cut, not shrunk), and never
  // rasterised: a line too long starts at the left, its glyphs stop at the edge.
  width = std::min(width, kMaxTextSide);
  height = int(std::min<int64_t>({height, kMaxTextSide, kMaxTextPixels / width}));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  Made(out);
  SDL_FillRect(out, nullptr, 0);
  const SDL_Color white{255, 255, 255, 255};
  int y = 0;
  for (const Line& line : lines_) {
    if (y >= height) break;
    int room = width - line.width;
    int x = room < 0 || align == TextAlign::Left ? 0 : align == TextAlign::Center ? room / 2 : room;
    VisualSegments(line);
    for (size_t k = 0; k < segmentCount_ && x < width; ++k) {
      Segment& segment = segments_[k];
      Shape(segment.font, segment.text, segment.rightToLeft);
      // Only a line cut to the bounds is cut here: a run's own measure may
      // come out a pixel wider than the line's, and would lose a letter.
      if (line.width > width && !FitSegment(segment, width - x)) break;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(segment.font, segment.text.c_str(), white);
      if (!glyphs) continue;
      Made(glyphs);
      SDL_Rect at{x, y + line.ascent - TTF_FontAscent(segment.font), glyphs->w, glyphs->h};
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(glyphs, nullptr, out, &at);
      x += glyphs->w;
      SDL_FreeSurface(glyphs);
    }
    y += line.height;
  }
  return out;
}

std::vector<std::string> SdlTextRenderer::DisplayOrder(const TextRequest& request) {
  std::vector<std::string> out;
  if (!request.spans) return out;
  CutPieces(request);
  BreakLines(request.wrapWidth, request.lineSpacing);
  for (const Line& line : lines_) {
    std::string shown;
    VisualSegments(line);
    for (size_t k = 0; k < segmentCount_; ++k) {
      const Segment& segment = segments_[k];
      shown += (segment.rightToLeft ? "<" : "[") + segment.text + "]";
    }
    out.push_back(shown);
  }
  return out;
}

bool SdlTextRenderer::Layout(const TextRequest& request) {
  if (!request.spans) return false;
  // A text animated through many sizes opens a font per size: keep the cache small.
  if (fonts_.size() > kMostFonts) CloseFonts();
  CutPieces(request);
  if (pieceCount_ == 0) return false;
  BreakLines(request.wrapWidth, request.lineSpacing);
  return true;
}

SDL_Surface* SdlTextRenderer::Render(const TextRequest& request) {
  return Layout(request) ? Compose(request.align) : nullptr;
}

std::pair<int, int> SdlTextRenderer::Size(const TextRequest& request) {
  if (!Layout(request)) return {0, 0};
  auto [width, height] = Extent();
  if (width <= 0 || height <= 0) return {0, 0};
  return {width, height};
}

}  // namespace eng
