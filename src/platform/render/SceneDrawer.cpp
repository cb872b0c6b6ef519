/*
 * Turns the visible sprite renderers into draw commands, back to front. Build asks for the main
 * camera, Collect culls and sorts the renderers, and Emit sends each one either to a single turned
 * rect or, when its texture repeats, to a mesh of quads. Build only sets the clear colour and
 * appends, so commands already in the list stay in front of the new ones in drawing order. The
 * item and mesh buffers are members, reused from one build to the next.
 */
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace eng {

namespace {

// An unaligned start costs one more cut: 32 repeats from 0.5 give 0.5, then 1 to 32, then 32.5,
// which makes 34.
constexpr int kMaxRepeatCuts = 34;  // up to 32 repeats along one axis

Vec2 ToScreen(const Vec3& eye, float ppu, const Vec3& world) {
  return {float(Screen::Width()) * 0.5f + (world.x - eye.x) * ppu,
          float(Screen::Height()) * 0.5f - (world.y - eye.y) * ppu};
}

// Depth is ignored, and boxes that merely touch count as overlapping.
bool Overlaps2D(const Bounds& a, const Bounds& b) {
  return std::abs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
         std::abs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

}  // namespace

// Start 0.25 and length 2 give 0.25, 1, 2, 2.25: four cuts, three pieces. Starting at floor + 1
// and stopping before end avoids empty pieces at whole numbers. The loop leaves one place for end;
// max must be at least 2, as both ends are written unchecked.
int SplitRepeats(float start, float length, float* cuts, int max) {
  int n = 0;
  float end = start + length;
  cuts[n++] = start;
  for (float k = std::floor(start) + 1; k < end && n < max - 1; k += 1) cuts[n++] = k;
  cuts[n++] = end;
  return n;
}

SceneDrawer::SceneDrawer() {
  items_.reserve(1024);
  meshVertices_.reserve(64);
  meshIndices_.reserve(96);
}

void SceneDrawer::Build(DrawList& list) {
  // Reset first, so that a build without a camera reports zero.
  drawn_ = 0;
  Camera* camera = Camera::Main();
  if (!camera) return;
  list.clearColor = camera->background;
  Collect(*camera);
  for (const Item& item : items_) Emit(*camera, *item.renderer, list);
  drawn_ = int(items_.size());
}

void SceneDrawer::Collect(const Camera& camera) {
  items_.clear();
  Bounds view = camera.ViewBounds();
  for (SpriteRenderer* r : SpriteRenderer::Live()) {
    // The emitters dereference the sprite unchecked and rely on this test.
    if (!r->sprite || r->FinalColor().a <= 0) continue;
    Bounds b = r->WorldBounds();
    if (!Overlaps2D(b, view)) continue;
    items_.push_back({r->sortingLayer, r->orderInLayer, b.center.z, r->Sequence(), r});
  }
  // std::sort is not stable; the sequence settles ties, so equal sprites do not swap places
  // between frames.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // farther first
    return a.sequence < b.sequence;
  });
}

void SceneDrawer::Emit(const Camera& camera, const SpriteRenderer& r, DrawList& list) const {
  glm::mat4 world = r.GetTransform().WorldMatrix();
  if (r.Repeats())
    EmitRepeating(camera, r, world, list);
  else
    EmitPicture(camera, r, world, list);
}

// The world matrix's 2D part is read as a turn, two scales and a mirror, which
// SDL's rect drawing takes directly; shear from rotated parents is dropped.
void SceneDrawer::EmitPicture(const Camera& camera, const SpriteRenderer& r, const glm::mat4& world,
                              DrawList& list) const {
  const Sprite& sprite = *r.sprite;
  // The matrix's first two columns are the object's axes in the world, and their lengths are the
  // scales.
  Vec2 axisX(world[0].x, world[0].y), axisY(world[1].x, world[1].y);
  float sx = glm::length(axisX), sy = glm::length(axisY);
  if (sx <= 0 || sy <= 0) return;
  bool mirrored = axisX.x * axisY.y - axisX.y * axisY.x < 0;
  // A mirror is treated as a flip in x, so the turn is read from the y axis, a quarter turn ahead
  // of x. An x scale of -1 leaves y at 90 degrees: the turn is 0 and only flipX toggles. A
  // renderer that is flipped as well cancels the mirror.
  float turn = mirrored ? std::atan2(axisY.y, axisY.x) - glm::half_pi<float>() : std::atan2(axisX.y, axisX.x);
  bool flipX = r.flipX != mirrored, flipY = r.flipY;

  float ppu = camera.PixelsPerUnit();
  Vec2 size = sprite.WorldSize() * ppu * Vec2(sx, sy);
  Vec2 pivot(sprite.Pivot().x, 1 - sprite.Pivot().y);  // from the top left
  // A flip mirrors the picture inside its rect, so the pivot moves along: 0.2 from the left
  // becomes 0.8.
  if (flipX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  Vec2 origin = ToScreen(camera.GetTransform().Position(), ppu, Vec3(world[3]));

  DrawCommand& c = list.Add(DrawKind::Picture);
  c.sprite = &sprite;
  c.flip = uint8_t((flipX ? kFlipX : 0) | (flipY ? kFlipY : 0));
  c.dst = {origin.x - pivot.x * size.x, origin.y - pivot.y * size.y, size.x, size.y};
  c.center = pivot * size;
  // World angles run counter-clockwise with y up, the command's run clockwise, hence the sign.
  c.angle = -glm::degrees(turn);
  c.tint = r.FinalColor();
  // The larger scale decides, so the more stretched axis has enough pixels: 72 / 100 * 2 = 1.44.
  c.rasterScale = ppu / sprite.PixelsPerUnit() * std::max(sx, sy);
}

// A repeating texture is cut where it wraps; each piece is a quad of the mesh.
void SceneDrawer::EmitRepeating(const Camera& camera, const SpriteRenderer& r, const glm::mat4& world,
                                DrawList& list) const {
  const Sprite& sprite = *r.sprite;
  // Keeps the length given to SplitRepeats positive and AddPiece's division away from zero.
  Vec2 scale = glm::max(glm::abs(r.textureScale), Vec2(1e-3f));
  float us[kMaxRepeatCuts], vs[kMaxRepeatCuts];
  int nu = SplitRepeats(r.textureOffset.x, scale.x, us, kMaxRepeatCuts);
  int nv = SplitRepeats(r.textureOffset.y, scale.y, vs, kMaxRepeatCuts);

  PieceFrame frame = PictureFrame(camera, r, world);
  meshVertices_.clear();
  meshIndices_.clear();
  for (int j = 0; j + 1 < nv; ++j)
    for (int i = 0; i + 1 < nu; ++i) AddPiece(frame, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, r.textureOffset, scale);

  Vec3 axisScale = r.GetTransform().LossyScale();
  // More repeats make each copy smaller on screen. Dividing by the smaller count suits the axis
  // where a copy is stretched most.
  float rasterScale = frame.ppu / sprite.PixelsPerUnit() *
                      std::max(std::abs(axisScale.x), std::abs(axisScale.y)) / std::min(scale.x, scale.y);
  list.AddMesh(&sprite, meshVertices_.data(), uint32_t(meshVertices_.size()), meshIndices_.data(),
               uint32_t(meshIndices_.size()), r.FinalColor(), rasterScale);
}

// The picture's edges in the object's axes (a flip swaps them) and the way to the screen.
SceneDrawer::PieceFrame SceneDrawer::PictureFrame(const Camera& camera, const SpriteRenderer& r,
                                                  const glm::mat4& world) {
  Vec2 size = r.sprite->WorldSize(), pivot = r.sprite->Pivot();
  PieceFrame f;
  f.lo = {-pivot.x * size.x, -pivot.y * size.y};
  f.hi = {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
  // Negated edges leave lo beyond hi, and AddPiece's interpolation then runs backwards, which
  // mirrors the picture about the pivot.
  if (r.flipX) f.lo.x = -f.lo.x, f.hi.x = -f.hi.x;
  if (r.flipY) f.lo.y = -f.lo.y, f.hi.y = -f.hi.y;
  f.world = world;
  f.eye = camera.GetTransform().Position();
  f.ppu = camera.PixelsPerUnit();
  return f;
}

// One piece between texture coordinates from and to (in repeats, not wrapping
// inside): placed where those coordinates fall on the picture's rect.
void SceneDrawer::AddPiece(const PieceFrame& f, Vec2 from, Vec2 to, Vec2 offset, Vec2 scale) const {
  // The start's whole part is taken off both ends, so a piece from 1 to 2 reads 0 to 1; wrapping
  // the end by itself would turn it into 0.
  Vec2 wrap(std::floor(from.x), std::floor(from.y));
  // With offset 0.25 and scale 2, the piece from 1 to 2 covers 0.375 to 0.875 of the rect.
  Vec2 a = (from - offset) / scale, b = (to - offset) / scale;  // 0..1 across the rect
  const Vec2 corner[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
  const Vec2 uv[4] = {{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}};
  uint32_t base = uint32_t(meshVertices_.size());
  for (int k = 0; k < 4; ++k) {
    Vec3 local(f.lo.x + (f.hi.x - f.lo.x) * corner[k].x, f.lo.y + (f.hi.y - f.lo.y) * corner[k].y, 0);
    Vec3 w(f.world * glm::vec4(local, 1));
    Vec2 t = uv[k] - wrap;
    meshVertices_.push_back({ToScreen(f.eye, f.ppu, w), {t.x, 1 - t.y}});  // textures count v from the top
  }
  // Two triangles share the diagonal from corner 0 to corner 2. The base counts within this mesh
  // only, as AddMesh expects.
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) meshIndices_.push_back(base + k);
}

}  // namespace eng
