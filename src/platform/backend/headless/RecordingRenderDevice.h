#pragma once
// Draws nothing and records what it was asked: frames, commands by kind, texts
// rendered and released. Text images get a size estimated from the font size,
// so layout that reads it still works without a window. Vector pictures are
// counted as a window would rasterise them (RasterScale's rule, at the
// screen's size), prepared ahead or made when drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace eng {

class RecordingRenderDevice : public RenderDevice {
 public:
  RecordingRenderDevice() { pictures_.reserve(256); }  // a level's pictures: none allocates while drawn
  TextImage RenderText(const TextRequest& request) override;
  TextImage MeasureText(const TextRequest& request) override;
  void ReleaseText(uint32_t handle) override;
  bool HasText(uint32_t handle) const override;
  void Render(const DrawList& list) override;
  void PreparePictures(const std::vector<PictureNeed>& needs) override;
  int RasterCount() const override { return rasters_; }
  int PreparedCount() const override { return prepared_; }
  // Of RasterCount, the pictures made as they were first drawn.
  int FirstShownCount() const { return firstShown_; }

  int Frames() const { return frames_; }
  int TextRenders() const { return textRenders_; }
  const std::string& LastTextRendered() const { return lastText_; }
  // The longest side and the most pixels of any text image made so far.
  int LargestTextSide() const { return largestTextSide_; }
  int64_t LargestTextPixels() const { return largestTextPixels_; }
  int LiveTexts() const { return int(texts_.size()); }
  // The last frame drawn, command by command.
  const DrawList& LastFrame() const { return last_; }
  int Count(DrawKind kind) const;
  // Forgets every text image, as a lost device does.
  void LoseTexts() { texts_.clear(); }

 private:
  struct Picture {
    std::shared_ptr<const Sprite> sprite;  // kept: its address names it
    float made = 0;                        // the scale rasterised at; 0: never
    float wanted = 0;                      // the largest drawn this frame
  };
  Picture& PictureOf(const Sprite& sprite);
  int Side() const;

  std::vector<Picture> pictures_;
  int rasters_ = 0, prepared_ = 0, firstShown_ = 0;
  std::vector<uint32_t> texts_;
  uint32_t nextText_ = 1;
  int frames_ = 0, textRenders_ = 0;
  std::string lastText_;
  int largestTextSide_ = 0;
  int64_t largestTextPixels_ = 0;
  DrawList last_;
};

}  // namespace eng
