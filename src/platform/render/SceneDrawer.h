#pragma once
// Turns the live sprite renderers into draw commands through the main camera:
// culled to the view, ordered by layer, order in layer, depth and creation.
#include <vector>

#include "platform/render/DrawList.h"

namespace eng {

class Camera;
class SpriteRenderer;

class SceneDrawer {
 public:
  SceneDrawer();
  // Clears the list to the main camera's background and appends the sprites;
  // without a main camera the world is not drawn.
  void Build(DrawList& list);
  int LastDrawnCount() const { return drawn_; }

 private:
  struct Item {
    int layer, order;
    float depth;
    uint64_t sequence;
    SpriteRenderer* renderer;
  };
  void Collect(const Camera& camera);
  void Emit(const Camera& camera, const SpriteRenderer& r, DrawList& list) const;
  void EmitPicture(const Camera& camera, const SpriteRenderer& r, const glm::mat4& world, DrawList& list) const;
  void EmitRepeating(const Camera& camera, const SpriteRenderer& r, const glm::mat4& world, DrawList& list) const;
  struct PieceFrame {
    Vec2 lo, hi;  // the picture's left-bottom and right-top edges in the object's axes
    glm::mat4 world;
    Vec3 eye;
    float ppu;
  };
  static PieceFrame PictureFrame(const Camera& camera, const SpriteRenderer& r, const glm::mat4& world);
  void AddPiece(const PieceFrame& f, Vec2 from, Vec2 to, Vec2 offset, Vec2 scale) const;

  std::vector<Item> items_;
  mutable std::vector<MeshVertex> meshVertices_;
  mutable std::vector<uint32_t> meshIndices_;
  int drawn_ = 0;
};

// Splits [start, start + length) at whole numbers: the pieces of one axis of
// a repeating texture, as (from, to) in texture repeats. Writes at most max.
int SplitRepeats(float start, float length, float* cuts, int max);

}  // namespace eng
