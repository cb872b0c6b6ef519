#pragma once
// A text label: shaped with HarfBuzz (right to left where the text needs it),
// rendered to a texture only when it changes. Understands <size=N>...</size>.
// A text too long for its rect is fitted to it (TextFit): smaller down to
// minFontScale of its size, then on two lines where the rect holds them, else
// cut with an ellipsis; Fitted() says what was drawn.
// The colour tints the rendered image, so fading a label renders nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/TextRequest.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextFit.h"

namespace eng {

class RenderDevice;

enum class TextVerticalAlign { Top, Middle, Bottom };
template <> struct EnumNames<TextVerticalAlign> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"Top", "Middle", "Bottom"};
};

class TextLabel : public Component {
 public:
  std::string font = "fonts/DejaVuSans-Bold";
  int fontSize = 48;                 // reference pixels
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
  bool wrap = false;                 // break lines to the rect's width
  float lineSpacing = 1;
  bool raycastTarget = false;        // true: takes pointer events like an image
  float minFontScale = 0.6f;         // how far a text too long for its rect may shrink

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // A text read from somewhere a bug report can name (a language file and
  // key), said in the warning when the text is too large to draw whole.
  void SetTextFrom(std::string text, std::string from);
  uint64_t Revision() const { return revision_; }  // grows on every change of the text

  // The rendered image at a scale and wrap width, rendered again only when
  // the text, font, size, layout or scale changed (or the device lost it).
  // A box (screen pixels) fits the text to it; none ({0, 0}) draws it as it is.
  const TextImage& Image(RenderDevice& device, float scale, int wrapWidth, Vec2 box = {0, 0});
  // How the last image was drawn: its scale and wrap width, and (when it had
  // to be fitted to its box) its text, empty when it is the label's own.
  const TextFit& Fitted() const { return fitted_; }
  int RenderCount() const { return renders_; }

  void OnDestroy() override;
  static void Bind(TypeBuilder<TextLabel>& type);

 protected:
  std::string text_;
  uint64_t revision_ = 0;
  std::string from_;         // where the text was read, "" when code set it
  std::string shown_;        // the text cut to what a label shows, when it is longer
  bool warnedLong_ = false;  // that cut was reported

 private:
  // What the current image shows; the text is compared by value so that a
  // text set through scene data or a clone is noticed too.
  struct RenderedKey {
    bool valid = false;
    std::string text;
    std::string font;
    int fontSize = 0, wrapWidth = 0;
    float scale = 0, lineSpacing = 0, minFontScale = 0;
    Vec2 box{0, 0};
    TextAlign alignment = TextAlign::Center;
    bool operator==(const RenderedKey&) const = default;
  };
  bool KeyMatches(float scale, int wrapWidth, Vec2 box) const;
  const std::string& Bounded(RenderDevice& device, TextRequest& request);
  void WarnCut(const std::string& why);
  void Release();

  RenderedKey rendered_;
  TextFit fitted_;
  TextImage image_;
  RenderDevice* imageDevice_ = nullptr;
  std::vector<TextSpan> spans_;
  int renders_ = 0;
};

}  // namespace eng
