/*
 * Gathers a frame's draw commands and the vertex and index arrays its meshes live in, then hashes
 * them into one number. Mesh commands hold offsets and counts instead of pointers, so the arrays
 * may grow while the frame is being built.
 */
#include "platform/render/DrawList.h"

#include <cstring>

namespace eng {

namespace {

class Fnv {
 public:
  // Each byte is mixed in before the multiplication, so the order of the values counts as well as
  // their content.
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
  void Rect(const PixelRect& r) { Value(r.x), Value(r.y), Value(r.w), Value(r.h); }
  void Tint(const Color& c) { Value(c.r), Value(c.g), Value(c.b), Value(c.a); }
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

void DrawList::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
  // Black stays in force when SceneDrawer finds no main camera, as it then leaves the colour
  // alone.
  clearColor = Color::Black();
}

// The reference points into the vector: fill the command in before the next Add, which may move
// it.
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
  // Both offsets must be taken before the arrays grow, as they mark where this mesh begins.
  c.firstVertex = uint32_t(vertices.size());
  c.vertexCount = vertexCount;
  c.firstIndex = uint32_t(indices.size());
  c.indexCount = indexCount;
  vertices.insert(vertices.end(), v, v + vertexCount);
  for (uint32_t i = 0; i < indexCount; ++i) indices.push_back(int(idx[i]));
  return c;
}

uint64_t DrawList::Signature() const {
  // Field by field: padding inside the structs holds no defined bytes.
  Fnv h;
  h.Tint(clearColor);
  for (const DrawCommand& c : commands) {
    // A sprite counts by its address and a text by its handle, not by their pixels.
    h.Value(c.kind), h.Value(c.flip), h.Value(c.sprite), h.Value(c.text);
    h.Rect(c.dst), h.Rect(c.src);
    h.Value(c.angle), h.Value(c.center.x), h.Value(c.center.y);
    h.Tint(c.tint);
    h.Value(c.firstVertex), h.Value(c.vertexCount), h.Value(c.firstIndex), h.Value(c.indexCount);
  }
  for (const MeshVertex& v : vertices) h.Value(v.position.x), h.Value(v.position.y), h.Value(v.uv.x), h.Value(v.uv.y);
  if (!indices.empty()) h.Bytes(indices.data(), indices.size() * sizeof(int));
  return h.Result();
}

}  // namespace eng
