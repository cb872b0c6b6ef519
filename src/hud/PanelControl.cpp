/*
 * Shows and hides one panel for button handlers; the panel reference must be set.
 */
#include "hud/PanelControl.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void PanelControl::Open() { panel->SetActive(true); }

void PanelControl::Close() { panel->SetActive(false); }

// A panel under an inactive parent counts as closed, so this sets it active although it stays
// hidden.
void PanelControl::Switch() { panel->SetActive(!panel->ActiveInScene()); }

void PanelControl::Bind(eng::TypeBuilder<PanelControl>& type) {
  NL_FIELD(type, panel);
  NL_OP(type, Open);
  NL_OP(type, Close);
  NL_OP(type, Switch);
}

}  // namespace game
