#include "platform/ui/TextLabel.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLimits.h"

namespace eng {

void TextLabel::SetText(std::string text) {
  from_.clear();
  if (text == text_) return;
  text_ = std::move(text);
  ++revision_;
}

void TextLabel::SetTextFrom(std::string text, std::string from) {
  SetText(std::move(text));
  from_ = std::move(from);
}

// What this label lays out: at most kMaxLabelCharacters, then as much as the
// pixel bounds hold as measured, so that nothing larger is ever rasterised.
// spans_ and request hold the result; one warning for the label, whichever cut.
const std::string& TextLabel::Bounded(RenderDevice& device, TextRequest& request) {
  const bool tooLong = CutText(text_, kMaxLabelCharacters, shown_);
  const std::string& kept = tooLong ? shown_ : text_;
  ParseRichText(kept, float(fontSize), spans_);
  if (tooLong)
    WarnCut("has " + std::to_string(CodePointCount(text_)) + " characters; it shows the first " +
            std::to_string(kMaxLabelCharacters) + " with an ellipsis");
  int largest = 1;
  for (const TextSpan& span : spans_) largest = std::max(largest, FontPixels(span.size, request.scale));
  if (spans_.empty() || SurelyWithinTextBounds(CodePointCount(kept), largest, lineSpacing)) return kept;
  const TextImage whole = device.MeasureText(request);
  if (WithinTextBounds(whole.width, whole.height)) return kept;

  std::string cut = CutToFit(kept, [&](const std::string& start) {
    ParseRichText(start, float(fontSize), spans_);
    const TextImage size = device.MeasureText(request);
    return WithinTextBounds(size.width, size.height);
  });
  // A text the language file already cut (and said so) is not said again.
  if (!IsCutText(kept, kMaxLabelCharacters) || from_.empty())
    WarnCut("is " + std::to_string(whole.width) + "x" + std::to_string(whole.height) +
            " pixels at its size, more than a text may be (" + std::to_string(kMaxTextSide) + " on a side, " +
            std::to_string(kMaxTextPixels) + " in all); it shows the first " +
            std::to_string(cut.empty() ? 0 : CodePointCount(cut) - 1) + " characters with an ellipsis");
  shown_ = std::move(cut);
  ParseRichText(shown_, float(fontSize), spans_);
  return shown_;
}

void TextLabel::WarnCut(const std::string& why) {
  if (warnedLong_) return;
  warnedLong_ = true;
  Log::Warning("ui: the text of '" + Object().Name() + "'" + (from_.empty() ? "" : " (" + from_ + ")") + " " + why,
               &Object());
}

bool TextLabel::KeyMatches(float scale, int wrapWidth, Vec2 box) const {
  return rendered_.valid && rendered_.text == text_ && rendered_.fontSize == fontSize && rendered_.scale == scale &&
         rendered_.wrapWidth == wrapWidth && rendered_.lineSpacing == lineSpacing &&
         rendered_.alignment == alignment && rendered_.font == font && rendered_.box == box &&
         rendered_.minFontScale == minFontScale;
}

const TextImage& TextLabel::Image(RenderDevice& device, float scale, int wrapWidth, Vec2 box) {
  bool lost = image_.handle && (imageDevice_ != &device || !device.HasText(image_.handle));
  if (!lost && KeyMatches(scale, wrapWidth, box) && imageDevice_ == &device) return image_;
  Release();
  // Field by field: the key's strings keep their buffers, so a label whose
  // text changes every frame (the distance) renders without a heap allocation.
  rendered_.valid = true;
  rendered_.text = text_;
  rendered_.font = font;
  rendered_.fontSize = fontSize;
  rendered_.wrapWidth = wrapWidth;
  rendered_.scale = scale;
  rendered_.lineSpacing = lineSpacing;
  rendered_.alignment = alignment;
  rendered_.box = box;
  rendered_.minFontScale = minFontScale;
  imageDevice_ = &device;
  fitted_.scale = scale;
  fitted_.wrapWidth = wrapWidth;
  fitted_.fits = true;
  if (!fitted_.text.empty()) fitted_.text.clear();
  TextRequest request;
  request.spans = &spans_;
  request.font = font;
  request.scale = scale;
  request.wrapWidth = wrapWidth;
  request.align = alignment;
  request.lineSpacing = lineSpacing;
  const std::string& shown = Bounded(device, request);
  if (spans_.empty()) return image_;
  image_ = device.RenderText(request);
  ++renders_;
  // Most texts fit: only one that overflows is measured again, smaller or cut.
  const bool wraps = wrapWidth > 0;
  const bool overflows = box.x >= 2 && box.y >= 2 &&
                         (float(image_.width) > box.x + 0.5f || (wraps && float(image_.height) > box.y + 0.5f));
  if (!overflows) return image_;
  TextFitAsk ask;
  ask.text = shown;
  ask.font = font;
  ask.fontSize = fontSize;
  ask.scale = scale;
  ask.wrap = wraps;
  ask.lineSpacing = lineSpacing;
  ask.align = alignment;
  ask.box = box;
  ask.minFontScale = minFontScale;
  fitted_ = FitText(ask, [&device](const TextRequest& r) {
    TextImage size = device.MeasureText(r);
    return Vec2(float(size.width), float(size.height));
  });
  Release();
  ParseRichText(fitted_.text, float(fontSize), spans_);
  request.scale = fitted_.scale;
  request.wrapWidth = fitted_.wrapWidth;
  image_ = device.RenderText(request);  // the same making of the image, fitted: counted once
  return image_;
}

void TextLabel::Release() {
  // The stored pointer is compared with the current device before it is used; if another device
  // has taken over, the handle is just dropped.
  if (image_.handle && imageDevice_ == RenderDevice::Current() && imageDevice_) imageDevice_->ReleaseText(image_.handle);
  image_ = {};
}

void TextLabel::OnDestroy() { Release(); }

}  // namespace eng

namespace eng {

void TextLabel::Bind(TypeBuilder<TextLabel>& type) {
  type.Field("text", &TextLabel::text_);
  NL_FIELD(type, font);
  NL_FIELD(type, fontSize);
  NL_FIELD(type, color);
  NL_FIELD(type, alignment);
  NL_FIELD(type, verticalAlignment);
  NL_FIELD(type, wrap);
  NL_FIELD(type, lineSpacing);
  NL_FIELD(type, raycastTarget);
  NL_FIELD(type, minFontScale);
  NL_OP(type, SetText);
  NL_ANIMATABLE(type, color);
  type.Animatable("alpha", [](TextLabel& t) -> float& { return t.color.a; });
}

}  // namespace eng
