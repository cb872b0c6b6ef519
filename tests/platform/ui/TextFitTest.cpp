// Fitting a text to its box: as it is when it fits, smaller down to the
// floor, on two lines where the box holds them, else cut with an ellipsis
// (a size tag left open is closed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/RichText.h"
#include "platform/ui/TextFit.h"

namespace {

// Every letter half its size wide, a line 1.2 sizes high; wrapping fills lines.
eng::Vec2 Measure(const eng::TextRequest& r) {
  float width = 0, size = 0;
  for (const eng::TextSpan& span : *r.spans) {
    size = std::max(size, span.size * r.scale);
    for (unsigned char c : span.text)
      if ((c & 0xC0) != 0x80) width += span.size * r.scale * 0.5f;
  }
  float lines = 1;
  if (r.wrapWidth > 0 && width > r.wrapWidth) {
    lines = std::ceil(width / float(r.wrapWidth));
    width = float(r.wrapWidth);
  }
  return {width, lines * size * 1.2f};
}

TEST(TextFitTest, ATextIsShrunkThenWrappedThenCut) {
  struct Case {
    const char* what;
    const char* text;
    eng::Vec2 box;
    bool wrap;
    const char* shown;  // nullptr: the text itself
    float scale;        // at most
    bool wrapped;
  };
  const Case cases[] = {
      {"fits as it is", "PLAY", {400, 60}, false, nullptr, 1, false},
      {"a little too long: smaller", "PRIVACY SETTINGS", {300, 60}, false, nullptr, 0.95f, false},
      {"too long for the floor, room for two lines", "PRIVATSPHÄRE-EINSTELLUNGEN ÄNDERN", {300, 140}, false, nullptr, 0.6f, true},
      {"too long, one line of room: cut", "https://example.org/a/very/long/address", {300, 50}, false, "…", 0.6f, false},
      {"a wrapping label too tall: smaller", "one two three four five six seven eight", {300, 100}, true, nullptr, 0.99f, true},
      {"a size tag cut open is closed", "BEST: <size=64>123456789012345</size>", {200, 50}, false, "</size>", 0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::TextFitAsk ask;
    ask.text = c.text;
    ask.fontSize = 40;
    ask.box = c.box;
    ask.wrap = c.wrap;
    const eng::TextFit fit = eng::FitText(ask, Measure);
    EXPECT_TRUE(fit.fits);
    EXPECT_LE(fit.scale, c.scale + 1e-4f);
    EXPECT_GE(fit.scale, 0.6f - 1e-4f) << "never below the floor";
    EXPECT_EQ(fit.wrapWidth > 0, c.wrapped);
    if (!c.shown) {
      EXPECT_EQ(fit.text, c.text);
    } else {
      EXPECT_NE(fit.text.find(c.shown), std::string::npos) << fit.text;
      EXPECT_LT(fit.text.size(), std::string(c.text).size() + 4);
    }
    // What is drawn fits the box.
    std::vector<eng::TextSpan> spans;
    eng::ParseRichText(fit.text, 40, spans);
    eng::TextRequest r;
    r.spans = &spans;
    r.scale = fit.scale;
    r.wrapWidth = fit.wrapWidth;
    const eng::Vec2 size = Measure(r);
    EXPECT_LE(size.x, c.box.x + 0.5f);
    if (fit.wrapWidth > 0) {
      EXPECT_LE(size.y, c.box.y + 0.5f);
    }
  }
}

}  // namespace
