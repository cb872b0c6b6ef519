/*
 * Adds the sprite renderer and the camera to the type registry, each described by its own Bind
 * function.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void RegisterRenderTypes() {
  auto& types = TypeRegistry::Get();
  types.Add<SpriteRenderer>("SpriteRenderer", &SpriteRenderer::Bind);
  types.Add<Camera>("Camera", &Camera::Bind);
}

}  // namespace eng
