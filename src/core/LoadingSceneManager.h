#pragma once
// The scene loader. LoadScene remembers the target and opens the loading
// scene; the target name is static, so it carries across the scene change to
// the loading scene's component, which loads it in the background.
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace eng {
class CanvasGroup;
class SceneLoad;
class TextLabel;
class UiImage;
}  // namespace eng

namespace game {

class LoadingSceneManager : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<LoadingSceneManager>& type);

  static inline std::string LoadingScreenSceneName = "LoadingScreen";

  // Opens the loading scene with `sceneToLoad` as its target. A target that is
  // not in the scene list is replaced by "StartScreen"; when that is missing
  // too the current scene stays. Errors go to the log.
  static void LoadScene(std::string_view sceneToLoad);

  static const std::string& SceneToLoad() { return _sceneToLoad; }

 private:
  static inline std::string _sceneToLoad;

  // The component of the loading scene: loads the target in the background
  // behind a progress bar, shows that it is complete, fades to black and lets
  // the target replace the loading scene.
 public:
  eng::Ref<eng::TextLabel> LoadingText;
  eng::Ref<eng::CanvasGroup> LoadingProgressBar;  // its object carries the filled image
  eng::Ref<eng::CanvasGroup> LoadingAnimation;
  eng::Ref<eng::CanvasGroup> LoadingCompleteAnimation;
  float ProgressBarSpeed = 2;      // fill change per second at most
  float ExitFadeDuration = 0.2f;   // seconds of the fade from black on entry and to black on exit
  float LoadCompleteDelay = 0.5f;  // seconds between the end of the load and the exit fade

  void OnStart() override;
  void OnUpdate() override;
  virtual eng::Sequence LoadAsynchronously();
  virtual void LoadingSetup();
  virtual void LoadingComplete();

 private:
  eng::UiImage* ProgressFill() const;
  float Fill() const;
  void MoveFillTowardsTarget();
  void FadeScreen(bool toBlack);

  std::shared_ptr<eng::SceneLoad> _asyncOperation;
  float _fillTarget = 0;
};

}  // namespace game
