/*
 * Turns the state of six named buttons into calls on the characters in play. Each frame OnUpdate
 * runs HandleKeyboard, which polls a button and calls its down, up or held handler. Apart from
 * pause, a handler passes one PlayableCharacter hook to ForEachCharacter, which calls it on the
 * level manager's current characters. In two down handlers ContinueRule comes first and may use up
 * the press.
 */
#include "player/InputManagerCat.h"

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "kit/PlayableCharacter.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

namespace {
using Controls = LevelManagerCat::Controls;
using GameStatus = GameStatus;
}  // namespace

void InputManagerCat::OnUpdate() { HandleKeyboard(); }

void InputManagerCat::HandleKeyboard() {
  using I = InputManagerCat;
  // These are pointers to virtual members, so a subclass that overrides a handler is reached
  // through the same table.
  PollButton("Pause", &I::PauseButtonDown, &I::PauseButtonUp, &I::PauseButtonPressed);
  PollButton("MainAction", &I::MainActionButtonDown, &I::MainActionButtonUp, &I::MainActionButtonPressed);
  PollButton("Left", &I::LeftButtonDown, &I::LeftButtonUp, &I::LeftButtonPressed);
  PollButton("Right", &I::RightButtonDown, &I::RightButtonUp, &I::RightButtonPressed);
  PollButton("Up", &I::UpButtonDown, &I::UpButtonUp, &I::UpButtonPressed);
  PollButton("Down", &I::DownButtonDown, &I::DownButtonUp, &I::DownButtonPressed);
}

// Down, up and held are tested in this order, so the frame a button goes down
// calls its down handler before its held handler.
void InputManagerCat::PollButton(std::string_view button, Handler down, Handler up, Handler pressed) {
  if (eng::Input::ButtonDown(button)) (this->*down)();
  if (eng::Input::ButtonUp(button)) (this->*up)();
  if (eng::Input::Button(button)) (this->*pressed)();
}

// Pause goes to the game manager and reaches no character, so it does not depend on the control
// scheme.
void InputManagerCat::PauseButtonDown() { GameManagerCat::Instance()->Pause(); }
// The empty pause handlers are still needed: PollButton calls whichever pointer it is given
// without testing it.
void InputManagerCat::PauseButtonUp() {}
void InputManagerCat::PauseButtonPressed() {}

void InputManagerCat::MainActionButtonDown() {
  // The scheme is tested first because ContinueRule acts as well as answers: under another scheme
  // it must not run, or this button would also continue the run.
  if (LevelManagerCat::Instance()->ControlScheme == Controls::SingleButton && ContinueRule()) return;
  ForEachCharacter(&PlayableCharacter::MainActionStart);
}
void InputManagerCat::MainActionButtonUp() { ForEachCharacter(&PlayableCharacter::MainActionEnd); }
// Repeats every frame while held. For the cat each call renews the jump request, so holding the
// button jumps again after landing.
void InputManagerCat::MainActionButtonPressed() { ForEachCharacter(&PlayableCharacter::MainActionOngoing); }

void InputManagerCat::LeftButtonDown() {
  // Under LeftRight only the left button continues; the right one always goes to the characters.
  if (LevelManagerCat::Instance()->ControlScheme == Controls::LeftRight && ContinueRule()) return;
  ForEachCharacter(&PlayableCharacter::LeftStart);
}
void InputManagerCat::LeftButtonUp() { ForEachCharacter(&PlayableCharacter::LeftEnd); }
void InputManagerCat::LeftButtonPressed() { ForEachCharacter(&PlayableCharacter::LeftOngoing); }

void InputManagerCat::RightButtonDown() { ForEachCharacter(&PlayableCharacter::RightStart); }
void InputManagerCat::RightButtonUp() { ForEachCharacter(&PlayableCharacter::RightEnd); }
void InputManagerCat::RightButtonPressed() { ForEachCharacter(&PlayableCharacter::RightOngoing); }

void InputManagerCat::DownButtonDown() { ForEachCharacter(&PlayableCharacter::DownStart); }
void InputManagerCat::DownButtonUp() { ForEachCharacter(&PlayableCharacter::DownEnd); }
void InputManagerCat::DownButtonPressed() { ForEachCharacter(&PlayableCharacter::DownOngoing); }

void InputManagerCat::UpButtonDown() { ForEachCharacter(&PlayableCharacter::UpStart); }
void InputManagerCat::UpButtonUp() { ForEachCharacter(&PlayableCharacter::UpEnd); }
void InputManagerCat::UpButtonPressed() { ForEachCharacter(&PlayableCharacter::UpOngoing); }

// In any other status it does nothing and returns false, so the press becomes a normal action.
bool InputManagerCat::ContinueRule() {
  GameStatus status = GameManagerCat::Instance()->Status();
  if (status == GameStatus::GameOver) {
    LevelManagerCat::Instance()->GameOverAction();
    return true;
  }
  if (status == GameStatus::LifeLost) {
    LevelManagerCat::Instance()->LifeLostAction();
    return true;
  }
  return false;
}

// The list is read afresh for each entry: a hook may kill a character or the
// level may place new ones while the actions are handed out.
void InputManagerCat::ForEachCharacter(void (PlayableCharacter::*hook)()) {
  // An empty list makes this a no-op. Each entry in it must refer to a live character, since it is
  // dereferenced unchecked.
  for (size_t i = 0; i < LevelManagerCat::Instance()->CurrentPlayableCharacters.size(); ++i) {
    PlayableCharacter& character = *LevelManagerCat::Instance()->CurrentPlayableCharacters[i];
    (character.*hook)();
  }
}

void InputManagerCat::Bind(eng::TypeBuilder<InputManagerCat>& type) {
  // Touch zones build these names from the button name, as "Left" plus "ButtonDown", so renaming a
  // handler breaks its zone.
  NL_OP(type, PauseButtonDown);
  NL_OP(type, PauseButtonUp);
  NL_OP(type, PauseButtonPressed);
  NL_OP(type, MainActionButtonDown);
  NL_OP(type, MainActionButtonUp);
  NL_OP(type, MainActionButtonPressed);
  NL_OP(type, LeftButtonDown);
  NL_OP(type, LeftButtonUp);
  NL_OP(type, LeftButtonPressed);
  NL_OP(type, RightButtonDown);
  NL_OP(type, RightButtonUp);
  NL_OP(type, RightButtonPressed);
  NL_OP(type, DownButtonDown);
  NL_OP(type, DownButtonUp);
  NL_OP(type, DownButtonPressed);
  NL_OP(type, UpButtonDown);
  NL_OP(type, UpButtonUp);
  NL_OP(type, UpButtonPressed);
}

}  // namespace game
