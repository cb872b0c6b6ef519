#include "hud/PanelControl.h"

#include "platform/scene/SceneObject.h"

namespace game {

void PanelControl::Open() { panel->SetActive(true); }

void PanelControl::Close() { panel->SetActive(false); }

void PanelControl::Switch() { panel->SetActive(!panel->ActiveInScene()); }

}  // namespace game
