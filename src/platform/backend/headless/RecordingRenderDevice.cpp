#include "platform/backend/headless/RecordingRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLimits.h"

namespace eng {

namespace {
// Roughly the advance of a sans-serif letter, as a share of the font size.
constexpr float kAdvance = 0.55f;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int CodePoints(const std::string& s) {
  return int(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

// The estimate of a text's size: the advance of each letter, lines by "\n"
// and by the wrap width.
TextImage RecordingRenderDevice::MeasureText(const TextRequest& request) {
  float width = 0, line = 0, height = 0, lineHeight = 0;
  for (const TextSpan& span : *request.spans) {
    float size = std::min(span.size * request.scale, float(kMaxFontPixels));  // as the fonts open
    lineHeight = std::max(lineHeight, size * 1.2f * request.lineSpacing);
    for (char c : span.text) {
      if (c == '\n') {
        width = std::max(width, line);
        height += lineHeight;
        line = 0;
      }
    }
    line += CodePoints(span.text) * size * kAdvance;
  }
  width = std::max(width, line);
  height += lineHeight;
  if (request.wrapWidth > 0 && width > request.wrapWidth) {
    height *= std::ceil(width / float(request.wrapWidth));
    width = float(request.wrapWidth);
  }
  return {0, ClampedTo<int>(std::ceil(width)), ClampedTo<int>(std::ceil(height))};
}

TextImage RecordingRenderDevice::RenderText(const TextRequest& request) {
  ++textRenders_;
  lastText_.clear();
  for (const TextSpan& span : *request.spans) lastText_ += span.text;
  const TextImage size = MeasureText(request);
  largestTextSide_ = std::max({largestTextSide_, size.width, size.height});
  largestTextPixels_ = std::max(largestTextPixels_, int64_t(size.width) * size.height);
  uint32_t handle = nextText_++;
  texts_.push_back(handle);
  return {handle, size.width, size.height};
}

void RecordingRenderDevice::ReleaseText(uint32_t handle) { std::erase(texts_, handle); }

bool RecordingRenderDevice::HasText(uint32_t handle) const {
  return std::find(texts_.begin(), texts_.end(), handle) != texts_.end();
}

void RecordingRenderDevice::Render(const DrawList& list) {
  ++frames_;
  last_ = list;  // copy-assignment keeps the capacity: no allocation in steady frames
  for (const DrawCommand& c : list.commands) {
    if ((c.kind != DrawKind::Picture && c.kind != DrawKind::Mesh) || !c.sprite || !c.sprite->IsVector()) continue;
    Picture& p = PictureOf(*c.sprite);
    if (p.made == 0) {
      p.made = RasterScale::First(*c.sprite, c.rasterScale);
      ++rasters_;
      ++firstShown_;
    }
    p.wanted = std::max(p.wanted, c.rasterScale);
  }
  for (Picture& p : pictures_) {
    if (p.wanted > 0 && !RasterScale::Fits(*p.sprite, p.made, p.wanted, Side())) {
      p.made = RasterScale::Remade(p.made, p.wanted);
      ++rasters_;
    }
    p.wanted = 0;
  }
}

void RecordingRenderDevice::PreparePictures(const std::vector<PictureNeed>& needs) {
  for (const PictureNeed& need : needs) {
    if (!need.sprite || !need.sprite->IsVector()) continue;
    Picture& p = PictureOf(*need.sprite);
    if (p.made > 0 && RasterScale::Fits(*need.sprite, p.made, need.rasterScale, Side())) continue;
    p.made = RasterScale::First(*need.sprite, std::max(need.rasterScale, p.made));
    ++rasters_;
    ++prepared_;
  }
}

// The window's rule: a picture is never rasterised larger than the screen with headroom.
int RecordingRenderDevice::Side() const {
  return int(std::ceil(float(std::max(Screen::Width(), Screen::Height())) * RasterScale::kHeadroom));
}

// Found by the slot the sprite keeps for its drawing backend, as the window's is.
RecordingRenderDevice::Picture& RecordingRenderDevice::PictureOf(const Sprite& sprite) {
  int& slot = sprite.TextureSlot();
  if (slot < 0 || slot >= int(pictures_.size()) || pictures_[size_t(slot)].sprite.get() != &sprite) {
    slot = int(pictures_.size());
    pictures_.push_back({sprite.shared_from_this(), 0, 0});
  }
  return pictures_[size_t(slot)];
}

int RecordingRenderDevice::Count(DrawKind kind) const {
  return int(std::count_if(last_.commands.begin(), last_.commands.end(),
                           [kind](const DrawCommand& c) { return c.kind == kind; }));
}

}  // namespace eng
