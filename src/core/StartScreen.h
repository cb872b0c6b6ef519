#pragma once
// The start screen: the main button opens the next scene through the loading scene.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class StartScreen : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<StartScreen>& type);

  std::string NextLevelName;
  static eng::Ref<StartScreen> Instance;

  void OnCreate() override;
  void OnUpdate() override;
  virtual void GoToLevel();
  void Quit();  // the QUIT confirm's YES: the game ends after this frame

 private:
  bool _leaving = false;  // one press loads once
};

}  // namespace game
