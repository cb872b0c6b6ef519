#include "platform/ui/TextLabel.h"

#include "platform/base/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLimits.h"

namespace eng {

void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++revision_;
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
  // A text set by code is bounded here; one from a language file was cut when it was read.
  const bool cut = CutText(text_, kMaxLabelCharacters, shown_);
  if (cut) {
    if (!warnedLong_)
      Log::Warning("ui: the text of '" + Object().Name() + "' has " + std::to_string(CodePointCount(text_)) +
                       " characters; it shows the first " + std::to_string(kMaxLabelCharacters) + " with an ellipsis",
                   &Object());
    warnedLong_ = true;
  }
  const std::string& shown = cut ? shown_ : text_;
  ParseRichText(shown, float(fontSize), spans_);
  if (spans_.empty()) return image_;
  TextRequest request;
  request.spans = &spans_;
  request.font = font;
  request.scale = scale;
  request.wrapWidth = wrapWidth;
  request.align = alignment;
  request.lineSpacing = lineSpacing;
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
