#pragma once
// The input router of the game scene: each frame it polls the six named
// buttons and calls, for each edge, a handler that forwards the action to
// every current character. After a death the continue button of the control
// scheme restarts the run instead. Touch zones call the same handlers by name.
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace game {

class PlayableCharacter;

class InputManagerCat : public eng::Singleton<InputManagerCat, eng::SingletonRule::LastCreated> {
 public:

  void OnUpdate() override;

  virtual void HandleKeyboard();

  virtual void PauseButtonDown();
  virtual void PauseButtonUp();
  virtual void PauseButtonPressed();
  virtual void MainActionButtonDown();
  virtual void MainActionButtonUp();
  virtual void MainActionButtonPressed();
  virtual void LeftButtonDown();
  virtual void LeftButtonUp();
  virtual void LeftButtonPressed();
  virtual void RightButtonDown();
  virtual void RightButtonUp();
  virtual void RightButtonPressed();
  virtual void DownButtonDown();
  virtual void DownButtonUp();
  virtual void DownButtonPressed();
  virtual void UpButtonDown();
  virtual void UpButtonUp();
  virtual void UpButtonPressed();

  // Binds the eighteen button handlers as operations.
  static void Bind(eng::TypeBuilder<InputManagerCat>& type);

 private:
  using Handler = void (InputManagerCat::*)();
  void PollButton(std::string_view button, Handler down, Handler up, Handler pressed);
  // True when the run was continued (or restarted) instead of forwarding the action.
  bool ContinueRule();
  void ForEachCharacter(void (PlayableCharacter::*hook)());
};

}  // namespace game
