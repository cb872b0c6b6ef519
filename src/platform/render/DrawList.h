#pragma once
// One frame's drawing, in order: what the backend draws, or the headless
// backend records. Kept after the frame so that a still screen can be
// recognised by its signature and a screenshot can draw it again.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace eng {

class Sprite;

// Pixels from the top left of the screen.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

enum class DrawKind : uint8_t {
  Picture,  // a sprite's picture (or part of it) in a rect, turned about a centre
  Text,     // a rendered text in a rect
  Solid,    // a plain coloured rect
  Mesh,     // triangles with texture coordinates (repeating textures, radial fills)
};

enum FlipBits : uint8_t { kFlipNone = 0, kFlipX = 1, kFlipY = 2 };

struct DrawCommand {
  DrawKind kind = DrawKind::Picture;
  uint8_t flip = kFlipNone;
  const Sprite* sprite = nullptr;  // Picture and Mesh; a Mesh without one is untextured
  uint32_t text = 0;               // Text: the handle the backend gave
  PixelRect dst;                   // Picture, Text, Solid
  PixelRect src{0, 0, 1, 1};       // Picture: the part of the picture, 0..1 from its top left
  float angle = 0;                 // Picture: degrees clockwise on screen about center
  Vec2 center{0, 0};               // Picture: relative to dst's top left
  Color tint = Color::White();
  float rasterScale = 1;           // screen pixels per picture pixel (for sharp vector pictures)
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Mesh
};

struct MeshVertex {
  Vec2 position;  // pixels from the top left
  Vec2 uv;        // 0..1 from the picture's top left
};

class DrawList {
 public:
  DrawList();
  void Clear();
  DrawCommand& Add(DrawKind kind);
  // Appends a mesh's vertices and triangle indices (relative to the first vertex).
  DrawCommand& AddMesh(const Sprite* sprite, const MeshVertex* vertices, uint32_t vertexCount,
                       const uint32_t* indices, uint32_t indexCount, const Color& tint, float rasterScale);

  // Changes whenever what the screen would show changes: places to the
  // whole pixel, colours to the step of a display's channel, turns to a
  // tenth of a degree. A picture moving by less than a pixel changes nothing
  // to be seen, so a slow movement is shown at the rate it needs.
  uint64_t Signature() const;

  Color clearColor = Color::Black();
  std::vector<DrawCommand> commands;
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
};

}  // namespace eng
