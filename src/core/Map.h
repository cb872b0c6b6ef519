#pragma once
// The level map: the main button opens the level whose name LevelNameText
// shows (the selected marker's), through the loading scene without a fade.
// The marker effect and the markers are UI elements of one canvas; a place is
// the centre of an element's rect in reference pixels.
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class SceneObject;
class TextLabel;
}  // namespace eng

namespace game {

class Map : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<Map>& type);

  eng::ObjectRef ActiveLevelParticleEmitter;  // marks the selected level
  eng::Ref<eng::TextLabel> LevelNameText;     // the selected level's scene name
  static eng::Ref<Map> Instance;

  void OnCreate() override;
  void OnUpdate() override;
  virtual void GoToLevel(std::string levelName);
  virtual void RestartLevel();
  // The main action: the level LevelNameText names; nothing while it is empty.
  void GoToSelectedLevel();

  // The centre of a UI element in reference pixels.
  static eng::Vec2 PlaceOf(const eng::SceneObject& element);
  // Moves a UI element so that its centre is at `place`.
  static void MoveTo(eng::SceneObject& element, eng::Vec2 place);

 private:
  bool _leaving = false;
};

}  // namespace game
