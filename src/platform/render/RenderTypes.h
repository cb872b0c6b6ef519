#pragma once
// Registers the render components (sprite renderers, cameras) and the asset loader
// of pictures ("sprite"). Safe to call more than once.
namespace eng {
void RegisterRenderTypes();
}  // namespace eng
