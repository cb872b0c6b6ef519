#pragma once
// The level map: the main button opens the selected level (the selected
// marker's; at first the scene name LevelNameText holds in the scene data),
// through the loading scene without a fade. LevelNameText shows the level's
// name in the player's language.
// The marker effect and the markers are UI elements of one canvas; a place is
// the centre of an element's rect in reference pixels.
#include <string>
#include <utility>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace eng {
class SceneObject;
class TextLabel;
}  // namespace eng

namespace game {

class Map : public eng::Singleton<Map, eng::SingletonRule::LastCreated> {
 public:
  static void Bind(eng::TypeBuilder<Map>& type);

  eng::ObjectRef ActiveLevelParticleEmitter;  // marks the selected level
  eng::Ref<eng::TextLabel> LevelNameText;     // the selected level's name, as the player reads it

  void OnStart() override;
  void OnUpdate() override;
  // Selects a level by its scene name; the label shows its translated name.
  void Select(const std::string& levelName);
  const std::string& SelectedLevel() const { return _selected; }
  // True once: for the selected level's first pin, which puts the marker on itself.
  bool TakeMarkerAtStart() { return !std::exchange(_markerTaken, true); }
  virtual void GoToLevel(std::string levelName);
  virtual void RestartLevel();
  // The main action: the selected level; nothing while none is.
  void GoToSelectedLevel();

  // The centre of a UI element in reference pixels.
  static eng::Vec2 PlaceOf(const eng::SceneObject& element);
  // Moves a UI element so that its centre is at `place`.
  static void MoveTo(eng::SceneObject& element, eng::Vec2 place);

 private:
  bool _leaving = false;
  std::string _selected;  // the selected level's scene name
  bool _markerTaken = false;
};

}  // namespace game
