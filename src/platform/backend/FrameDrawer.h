#pragma once
// What both backends draw each frame: the world through the main camera,
// then the screen-space UI. The list is kept until the next frame, so a still
// screen can be recognised and a screenshot can draw the frame again.
#include <cstdint>

#include "platform/render/DrawList.h"
#include "platform/render/SceneDrawer.h"
#include "platform/ui/UiDrawer.h"

namespace eng {

class RenderDevice;

class FrameDrawer {
 public:
  // Builds this frame's list; true when it differs from the last one built.
  bool Build(RenderDevice& device);
  // The same without the comparison (hashing the list is no small part of a
  // frame), for a backend that draws every frame alike.
  void BuildList(RenderDevice& device);
  const DrawList& List() const { return list_; }
  int SpriteCount() const { return scene_.LastDrawnCount(); }
  int UiCount() const { return ui_.LastDrawnCount(); }

 private:
  DrawList list_;
  SceneDrawer scene_;
  UiDrawer ui_;
  uint64_t lastSignature_ = 0;
};

}  // namespace eng
