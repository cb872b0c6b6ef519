#include "platform/ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/RichText.h"

namespace eng {

namespace {

constexpr float kSlack = 0.5f;  // rounding of the rendered size
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

struct Attempt {
  const TextFitAsk& ask;
  const TextMeasure& measure;
  std::vector<TextSpan> spans;

  Vec2 Size(std::string_view text, float scale, int wrapWidth) {
    spans.clear();
    ParseRichText(text, float(ask.fontSize), spans);
    if (spans.empty()) return {0, 0};
    TextRequest request;
    request.spans = &spans;
    request.font = ask.font;
    request.scale = scale;
    request.wrapWidth = wrapWidth;
    request.align = ask.align;
    request.lineSpacing = ask.lineSpacing;
    return measure(request);
  }
  // A label that wraps by itself overflows by its height, any other by its width.
  bool Fits(Vec2 size, bool wrapped) const {
    return wrapped ? size.y <= ask.box.y + kSlack && size.x <= ask.box.x + kSlack : size.x <= ask.box.x + kSlack;
  }
};

// Where a cut may fall: code point starts outside <...> tags.
std::vector<size_t> CutPoints(std::string_view text) {
  std::vector<size_t> out;
  bool inTag = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '<') inTag = true;
    if (!inTag && (c & 0xC0) != 0x80) out.push_back(i);
    if (c == '>') inTag = false;
  }
  return out;
}

// The first `end` bytes, an ellipsis, and the close of a size tag left open.
std::string Cut(std::string_view text, size_t end) {
  std::string out(text.substr(0, end));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += kEllipsis;
  const size_t open = out.rfind("<size"), close = out.rfind("</size>");
  if (open != std::string::npos && (close == std::string::npos || close < open)) out += "</size>";
  return out;
}

}  // namespace

TextFit FitText(const TextFitAsk& ask, const TextMeasure& measure) {
  TextFit fit{std::string(ask.text), ask.scale, 0, true};
  const int boxWidth = std::max(1, int(ask.box.x + 0.5f));
  if (ask.wrap) fit.wrapWidth = boxWidth;
  if (ask.text.empty() || ask.box.x < 2 || ask.box.y < 2 || ask.scale <= 0) return fit;
  Attempt attempt{ask, measure, {}};
  Vec2 size = attempt.Size(ask.text, ask.scale, fit.wrapWidth);
  if (attempt.Fits(size, ask.wrap)) return fit;

  // Smaller, to the floor: by the width's share (the height's root for a wrapping label).
  const float floor = ask.scale * std::clamp(ask.minFontScale, 0.05f, 1.0f);
  for (int i = 0; i < 8 && fit.scale > floor; ++i) {
    float share = ask.wrap ? std::sqrt(std::min(ask.box.y / std::max(size.y, 1.0f), ask.box.x / std::max(size.x, 1.0f)))
                           : ask.box.x / std::max(size.x, 1.0f);
    fit.scale = std::max(floor, fit.scale * std::min(share, 0.97f));
    size = attempt.Size(ask.text, fit.scale, fit.wrapWidth);
    if (attempt.Fits(size, ask.wrap)) return fit;
  }

  // At the floor: two lines where the box holds them.
  if (!ask.wrap) {
    const Vec2 line = attempt.Size("Ag", fit.scale, 0);
    if (ask.box.y + kSlack >= 2 * line.y * ask.lineSpacing) {
      size = attempt.Size(ask.text, fit.scale, boxWidth);
      if (attempt.Fits(size, true)) {
        fit.wrapWidth = boxWidth;
        return fit;
      }
    }
  }

  // Cut: the longest start that fits with its ellipsis.
  std::string best = CutToFit(ask.text, [&](const std::string& cut) {
    return attempt.Fits(attempt.Size(cut, fit.scale, fit.wrapWidth), ask.wrap);
  });
  if (best.empty()) {
    const std::vector<size_t> cuts = CutPoints(ask.text);
    best = Cut(ask.text, cuts.size() > 1 ? cuts[1] : ask.text.size());
    fit.fits = attempt.Fits(attempt.Size(best, fit.scale, fit.wrapWidth), ask.wrap);
  }
  fit.text = std::move(best);
  return fit;
}

std::string CutToFit(std::string_view text, const std::function<bool(const std::string& cut)>& fits) {
  const std::vector<size_t> cuts = CutPoints(text);
  std::string best;
  for (size_t lo = 1, hi = cuts.size() - 1; !cuts.empty() && lo <= hi && hi < cuts.size();) {
    const size_t kept = (lo + hi) / 2;  // code points kept
    std::string cut = Cut(text, cuts[kept]);
    if (fits(cut)) {
      best = std::move(cut);
      lo = kept + 1;
    } else {
      hi = kept - 1;
    }
  }
  return best;
}

}  // namespace eng
