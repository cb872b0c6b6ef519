/*
 * Collects a frame's commands, with mesh geometry pooled in two shared arrays that commands refer
 * to by offset and count, and hashes the result. Signature feeds the clear colour, commands,
 * vertices and indices through one running hash, so drawing order counts. Sprites go in by
 * address, so signatures compare only within one run.
 */
#include "platform/render/DrawList.h"

#include <cmath>
#include <cstring>

namespace eng {

namespace {

class Fnv {
 public:
  // FNV-1a: each byte is xored in before the multiply, which makes the hash depend on byte order.
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
  // A place on the screen as the pixel it falls in.
  void Pixel(float v) { Value(int64_t(std::floor(double(v) + 0.5))); }
  // Edges are rounded, not sizes: x 0.4 with w 10.2 ends at 10.6, pixel 11, though the width alone
  // would round to 10.
  void Rect(const PixelRect& r) { Pixel(r.x), Pixel(r.y), Pixel(r.x + r.w), Pixel(r.y + r.h); }
  void Step(float v, double steps) { Value(int64_t(std::floor(double(v) * steps + 0.5))); }
  void Tint(const Color& c) { Step(c.r, 255), Step(c.g, 255), Step(c.b, 255), Step(c.a, 255); }
  uint64_t Result() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

DrawList::DrawList() {
  commands.reserve(1024);
  vertices.reserve(1024);
  indices.reserve(2048);
}

// The vectors keep their capacity, so a following frame of similar size fills them without
// allocating.
void DrawList::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
  clearColor = Color::Black();
}

// The reference holds only until the next Add, which may move the commands.
DrawCommand& DrawList::Add(DrawKind kind) {
  commands.emplace_back();
  commands.back().kind = kind;
  return commands.back();
}

DrawCommand& DrawList::AddMesh(const Sprite* sprite, const MeshVertex* v, uint32_t vertexCount,
                               const uint32_t* idx, uint32_t indexCount, const Color& tint, float rasterScale) {
  DrawCommand& c = Add(DrawKind::Mesh);
  c.sprite = sprite;
  c.tint = tint;
  c.rasterScale = rasterScale;
  c.firstVertex = uint32_t(vertices.size());
  c.vertexCount = vertexCount;
  c.firstIndex = uint32_t(indices.size());
  c.indexCount = indexCount;
  vertices.insert(vertices.end(), v, v + vertexCount);
  // Indices stay relative to the mesh's own first vertex; firstVertex is not added here.
  for (uint32_t i = 0; i < indexCount; ++i) indices.push_back(int(idx[i]));
  return c;
}

uint64_t DrawList::Signature() const {
  // Field by field: padding inside the structs holds no defined bytes.
  Fnv h;
  h.Tint(clearColor);
  for (const DrawCommand& c : commands) {
    h.Value(c.kind), h.Value(c.flip), h.Value(c.sprite), h.Value(c.text);
    h.Rect(c.dst);
    h.Value(c.src.x), h.Value(c.src.y), h.Value(c.src.w), h.Value(c.src.h);  // a share of the picture: exact
    // Tenths of a degree: 12.34 counts as 123.
    h.Step(c.angle, 10), h.Pixel(c.center.x), h.Pixel(c.center.y);
    h.Tint(c.tint);
    h.Value(c.firstVertex), h.Value(c.vertexCount), h.Value(c.firstIndex), h.Value(c.indexCount);
  }
  for (const MeshVertex& v : vertices) h.Pixel(v.position.x), h.Pixel(v.position.y), h.Value(v.uv.x), h.Value(v.uv.y);
  if (!indices.empty()) h.Bytes(indices.data(), indices.size() * sizeof(int));
  return h.Result();
}

}  // namespace eng
