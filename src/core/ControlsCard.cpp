/*
 * Opens and closes the controls card in two ways. At the countdown OnUpdate opens it once and
 * watches the press counters, while the input still reaches the game. From the pause panel Show
 * opens it with an input hold, whose callback closes it. Both ways end in Hide, which gives the
 * hold back.
 */
#include "core/ControlsCard.h"

#include "core/GameManagerCat.h"
#include "platform/base/Trace.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/Settings.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiImage.h"

namespace game {

bool ControlsCard::Shown() const {
  const eng::SceneObject* card = panel.Get();
  return card && card->ActiveSelf();
}

void ControlsCard::Show() { Open(true); }

void ControlsCard::Open(bool modal) {
  eng::SceneObject* card = panel.Get();
  if (!card) return;
  if (eng::SceneObject* line = footer.Get()) line->SetActive(!modal);
  if (eng::UiImage* shade = dim.Get()) shade->raycastTarget = modal;
  card->SetActive(true);
  // Presses made up to now, the one that opened the card among them, must not close it; OnUpdate
  // looks for counts that differ from these.
  _buttonPresses = eng::Input::PressCount();
  _pointerPresses = eng::PointerRouter::Get().PressCount();
  // From the pause panel the card is what the next press is for.
  if (modal) {
    auto close = [this](std::string_view, bool down) {
      if (down) Hide();
    };
    _hold = eng::InputHold(close, {}, close);
  }
  eng::Trace::Record("ui", {{"action", "open"}, {"object", "ControlsCard"}});
}

void ControlsCard::Hide() {
  // Ended before the test below, so that the input is released even when something else has
  // already hidden the panel.
  _hold.End();
  if (!Shown()) return;
  panel->SetActive(false);
  eng::Trace::Record("ui", {{"action", "close"}, {"object", "ControlsCard"}});
}

bool ControlsCard::RunStopped() {
  GameManagerCat* game = GameManagerCat::Instance().Get();
  return game && (game->Status() == GameStatus::LifeLost || game->Status() == GameStatus::GameOver);
}

void ControlsCard::OnDisable() { _hold.End(); }

void ControlsCard::OnUpdate() {
  // Tried again each frame until a game manager stands at BeforeGameStart, then never again for
  // this component.
  if (!_checked) {
    GameManagerCat* game = GameManagerCat::Instance().Get();
    if (game && game->Status() == GameStatus::BeforeGameStart) {
      _checked = true;
      if (!eng::Settings::HasKey(seenKey)) {
        // Stored before the card opens, so a game closed while it is up does not show it again.
        eng::Settings::SetInt(seenKey, 1);
        eng::Settings::Save();
        Open(false);
      }
    }
  }
  if (!Shown()) return;
  if (!_hold.Active() && RunStopped()) {  // the lost-life prompt or the game over must not lie under it
    Hide();
    return;
  }
  if (eng::Input::PressCount() != _buttonPresses || eng::PointerRouter::Get().PressCount() != _pointerPresses) Hide();
}

void ControlsCard::Bind(eng::TypeBuilder<ControlsCard>& type) {
  NL_FIELD(type, panel);
  NL_FIELD(type, footer);
  NL_FIELD(type, dim);
  NL_FIELD(type, seenKey);
  NL_OP(type, Show);
  NL_OP(type, Hide);
}

}  // namespace game
