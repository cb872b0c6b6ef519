#pragma once
// Shows the stored best score, rounded as the score line is, and refreshes it
// on "HighScoreReset". In a level it also hears "GameOver": the run's points
// go to SaveNewHighScore, the store is written at once, and a new best shows
// the NEW BEST! object.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class TextLabel;
}

namespace game {

class BestScore : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<BestScore>& type);

  eng::Ref<eng::TextLabel> text;  // shows prefix + the best score
  std::string prefix = "BEST ";
  eng::ObjectRef newBest;          // shown after a run that set a new best

  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnGameOver();
};

}  // namespace game
