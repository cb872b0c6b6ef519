/*
 * Turns the backend's last draw list into a flat list of SDL draws, then replays that list on a
 * renderer. ReadFrame walks the commands in order, finds each one's texture and converts
 * normalized source rects to texels; meshes go through QuadsOf first and stay as triangles when it
 * refuses them. DrawBareFrame then needs neither the scene nor the draw list, but it uses the
 * texture pointers as they were read, so those textures must still exist when it runs.
 */
#include "BareFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/render/DrawList.h"

namespace bench {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5, then 128.
Uint8 Channel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }
SDL_Color Tint(const eng::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A mesh's quads as rects of its texture, when each is upright and the right way round.
bool QuadsOf(const eng::DrawCommand& c, const eng::DrawList& list, SDL_Texture* texture, std::vector<BareDraw>& out) {
  // A quad is four vertices and six indices, so 8 vertices must come with 12 indices.
  if (c.vertexCount % 4 != 0 || c.indexCount != c.vertexCount / 4 * 6) return false;
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // Gathered apart, so that a refused quad late in the mesh leaves `out` untouched and the caller
  // can still draw the mesh whole.
  std::vector<BareDraw> quads;
  for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
    const eng::MeshVertex* a = list.vertices.data() + c.firstVertex + q * 4;
    const bool upright = a[0].position.y == a[1].position.y && a[1].position.x == a[2].position.x &&
                         a[0].uv.y == a[1].uv.y && a[1].uv.x == a[2].uv.x;
    // A negative product means position and texture run opposite ways on that axis, which a plain
    // copy cannot show; both reversed together is accepted.
    const bool unmirrored = (a[2].position.x - a[0].position.x) * (a[2].uv.x - a[0].uv.x) >= 0 &&
                            (a[2].position.y - a[0].position.y) * (a[2].uv.y - a[0].uv.y) >= 0;
    if (!upright || !unmirrored) return false;
    const float x0 = std::min(a[0].position.x, a[2].position.x), y0 = std::min(a[0].position.y, a[2].position.y);
    const float u0 = std::min(a[0].uv.x, a[2].uv.x), v0 = std::min(a[0].uv.y, a[2].uv.y);
    BareDraw d;
    d.texture = texture;
    d.whole = false;
    d.dst = {x0, y0, std::abs(a[2].position.x - a[0].position.x), std::abs(a[2].position.y - a[0].position.y)};
    // Texture coordinates become texels, rounded: 0.25 of a 256 wide texture is 64.
    d.src = {int(u0 * float(tw) + 0.5f), int(v0 * float(th) + 0.5f),
             int(std::abs(a[2].uv.x - a[0].uv.x) * float(tw) + 0.5f),
             int(std::abs(a[2].uv.y - a[0].uv.y) * float(th) + 0.5f)};
    d.tint = Tint(c.tint);
    quads.push_back(d);
  }
  out.insert(out.end(), quads.begin(), quads.end());
  return true;
}

}  // namespace

std::vector<BareDraw> ReadFrame(eng::SdlBackend& backend) {
  std::vector<BareDraw> out;
  eng::SdlRenderDevice& device = *backend.Device();
  const eng::DrawList& list = backend.Frame().List();
  for (const eng::DrawCommand& c : list.commands) {
    BareDraw d;
    d.tint = Tint(c.tint);
    if (c.kind == eng::DrawKind::Mesh) {
      SDL_Texture* texture = c.sprite ? device.PictureTexture(*c.sprite) : nullptr;
      if (texture && QuadsOf(c, list, texture, out)) continue;
      d.texture = texture;
      for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const eng::MeshVertex& v = list.vertices[c.firstVertex + i];
        d.geometry.push_back({{v.position.x, v.position.y}, d.tint, {v.uv.x, v.uv.y}});
      }
      // Copied unshifted: they must count from the command's first vertex, which is entry 0 of
      // `geometry`.
      d.indices.assign(list.indices.begin() + c.firstIndex, list.indices.begin() + c.firstIndex + c.indexCount);
      out.push_back(std::move(d));
      continue;
    }
    if (c.kind == eng::DrawKind::Text) d.texture = device.TextTexture(c.text);
    else if (c.kind == eng::DrawKind::Picture && c.sprite)
      d.texture = device.PictureTexture(*c.sprite);
    d.dst = {c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    int tw = 1, th = 1;
    if (d.texture) SDL_QueryTexture(d.texture, nullptr, nullptr, &tw, &th);
    d.whole = c.src.x == 0 && c.src.y == 0 && c.src.w == 1 && c.src.h == 1;
    d.src = {int(c.src.x * float(tw) + 0.5f), int(c.src.y * float(th) + 0.5f), int(c.src.w * float(tw) + 0.5f),
             int(c.src.h * float(th) + 0.5f)};
    d.turned = c.angle != 0 || c.flip != 0;
    d.angle = c.angle;
    d.center = {c.center.x, c.center.y};
    d.flip = SDL_RendererFlip((c.flip & eng::kFlipX ? SDL_FLIP_HORIZONTAL : 0) |
                              (c.flip & eng::kFlipY ? SDL_FLIP_VERTICAL : 0));
    out.push_back(d);
  }
  return out;
}

void DrawBareFrame(SDL_Renderer* renderer, const std::vector<BareDraw>& frame) {
  // Set again each frame, because the fills below change the renderer's draw colour.
  SDL_SetRenderDrawColor(renderer, 26, 77, 89, 255);
  SDL_RenderClear(renderer);
  for (const BareDraw& d : frame) {
    // Tested before the texture, since a mesh may have none and would otherwise be drawn as a
    // fill.
    if (!d.geometry.empty()) {
      // The vertices already carry the tint; a colour left on the texture by an earlier copy would
      // multiply it.
      if (d.texture) SDL_SetTextureColorMod(d.texture, 255, 255, 255), SDL_SetTextureAlphaMod(d.texture, 255);
      SDL_RenderGeometry(renderer, d.texture, d.geometry.data(), int(d.geometry.size()), d.indices.data(),
                         int(d.indices.size()));
      continue;
    }
    if (!d.texture) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
      SDL_RenderFillRectF(renderer, &d.dst);
      continue;
    }
    SDL_SetTextureColorMod(d.texture, d.tint.r, d.tint.g, d.tint.b);
    SDL_SetTextureAlphaMod(d.texture, d.tint.a);
    const SDL_Rect* src = d.whole ? nullptr : &d.src;
    if (!d.turned) SDL_RenderCopyF(renderer, d.texture, src, &d.dst);
    else SDL_RenderCopyExF(renderer, d.texture, src, &d.dst, d.angle, &d.center, d.flip);
  }
  SDL_RenderPresent(renderer);
}

}  // namespace bench
