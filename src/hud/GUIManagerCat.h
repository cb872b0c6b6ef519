#pragma once
// The heads-up display of the game scene: the distance, the level name, the
// countdown, the pause and game-over screens, the lives widget and the
// full-screen fader. It holds no game state: the game state and the level
// manager call it after each change. Optional references are tested before
// use; the pause screen and the game-over screen are required.
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace eng {
class SceneObject;
class TextLabel;
class UiImage;
}  // namespace eng

namespace game {

class UI_Lives;

class GUIManagerCat : public eng::Singleton<GUIManagerCat, eng::SingletonRule::LastCreated> {
 public:
  eng::ObjectRef PauseScreen;
  eng::ObjectRef GameOverScreen;  // its child "GameOverScreenText" carries the score line
  eng::Ref<UI_Lives> uiLives;
  eng::Ref<eng::TextLabel> DistanceText;
  eng::Ref<eng::TextLabel> LevelText;
  eng::Ref<eng::TextLabel> CountdownText;
  eng::Ref<eng::UiImage> Fader;
  eng::ObjectRef HeartsContainer;  // parent of the hearts of the older lives display


  // Listens to "GameStart" while enabled.
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnGameStart();

  virtual void Initialize();
  virtual void InitializeLives();
  virtual void SetPause(bool state);
  virtual void SetCountdownActive(bool state);
  virtual void SetCountdownText(std::string newText);
  // Shows or hides the game-over panel; shown, its text is the score line of scoreFormat.
  virtual void SetGameOverScreen(bool state);
  virtual void RefreshPoints();
  virtual void SetLevelName(std::string name);
  // Fades the fader to black (state true) or from black (false) over `duration` seconds.
  virtual void FaderOn(bool state, float duration);
  // Fades the fader to any colour over `duration` seconds; the image's enabled flag stays as it is.
  virtual void FaderTo(eng::Color newColor, float duration);
  // The progress towards the next life: the shards over the shards that make a life.
  virtual void InitializePercent();
  // An older lives display: one heart per life of the total, the lost ones empty and first.
  virtual void InitializeLivesOld();

  // Binds the fields and operations the scene files and bindings use.
  static void Bind(eng::TypeBuilder<GUIManagerCat>& type);

  static constexpr const char* kScoreFormat = "GAME OVER\nYOUR SCORE : {0}";
  std::string scoreFormat = kScoreFormat;  // the player's language's, set by the level manager
  // The format with the points rounded half to even for {0} (after it when it has none).
  static std::string ScoreLine(float points, const std::string& format = kScoreFormat);

 private:
  // The heart templates of the older lives display.
  static constexpr const char* kHeartFull = "templates/GUI/GUIHeartFull";
  static constexpr const char* kHeartEmpty = "templates/GUI/GUIHeartEmpty";
  static float WidthOf(const eng::SceneObject& object);
};

}  // namespace game
