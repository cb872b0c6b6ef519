#pragma once
namespace eng {
// Registers the presentation's components (sprite renderers, cameras, UI,
// audio sources) with their fields and operations, and the asset loaders of
// pictures ("sprite") and sounds ("audio"). Safe to call more than once.
void RegisterPresentationTypes();
}  // namespace eng
