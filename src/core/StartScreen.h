#pragma once
// The start screen: the main button opens the next scene through the loading scene.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace game {

class StartScreen : public eng::Singleton<StartScreen, eng::SingletonRule::LastCreated> {
 public:
  static void Bind(eng::TypeBuilder<StartScreen>& type);

  std::string NextLevelName;

  void OnUpdate() override;
  virtual void GoToLevel();
  void Quit();  // the QUIT confirm's YES: the game ends after this frame

 private:
  bool _leaving = false;  // one press loads once
};

}  // namespace game
