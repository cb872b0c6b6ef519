#pragma once
// Button handlers: go to a level, restart this one, resume, reset the best score.
#include <string>

#include "platform/scene/Component.h"

namespace game {

class LevelSelector : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<LevelSelector>& type);

  std::string LevelName;

  virtual void GoToLevel();
  virtual void RestartLevel();
  virtual void Resume();
  virtual void ResetScore();

 private:
  static void Go(const std::string& levelName);
};

}  // namespace game
