#pragma once
// Registers the UI components: layout, canvases, images, labels, buttons and
// pointer bindings.
namespace eng {
void RegisterUiTypes();
}  // namespace eng
