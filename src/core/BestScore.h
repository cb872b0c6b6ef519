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

  eng::Ref<eng::TextLabel> text;  // shows the format with the best score for {0}
  std::string key;                 // the format's key for the social localizer; none: the format as written
  std::string format = "BEST: {0}";
  eng::ObjectRef newBest;          // shown after a run that set a new best

  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnGameOver();
};

}  // namespace game
