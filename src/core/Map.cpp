#include "core/Map.h"

#include <glm/common.hpp>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "core/LoadingSceneManager.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"

namespace game {

void Map::OnUpdate() {
  if (eng::Input::ButtonDown("MainAction")) GoToSelectedLevel();
}

void Map::OnStart() {
  if (eng::TextLabel* name = LevelNameText.Get(); name && _selected.empty()) Select(name->Text());
}

void Map::Select(const std::string& levelName) {
  _selected = levelName;
  if (eng::TextLabel* name = LevelNameText.Get()) name->SetText(LevelManagerCat::LevelName(levelName));
}

void Map::GoToSelectedLevel() {
  if (_selected.empty()) return;
  GoToLevel(_selected);
}

void Map::GoToLevel(std::string levelName) {
  if (_leaving) return;  // a press and the per-frame main action in one frame load once
  _leaving = true;
  LoadingSceneManager::LoadScene(levelName);
}

void Map::RestartLevel() {
  if (GameManagerCat* game = GameManagerCat::Instance().Get()) game->UnPause();
  LoadingSceneManager::LoadScene(eng::Scenes::ActiveName());
}

// In the canvas's reference pixels from its bottom left, to 1/64 pixel: an
// element's own scale (the sparkle pulses) leaves its centre where it is but
// for rounding, which must not make a marker under the sparkle look elsewhere.
eng::Vec2 Map::PlaceOf(const eng::SceneObject& element) {
  const eng::UiFrame frame = eng::RectLayout::FrameOf(element);
  eng::Vec2 place(frame.rect.x + frame.rect.z / 2, frame.rect.y + frame.rect.w / 2);
  if (const eng::Canvas* canvas = element.GetInParent<eng::Canvas>()) {
    const eng::UiFrame root = canvas->RootFrame();
    place = (place - eng::Vec2(root.rect.x, root.rect.y)) / canvas->ScaleFactor();
  }
  return glm::round(place * 64.0f) / 64.0f;
}

// The element's parent scale turns reference pixels of the canvas into its own.
void Map::MoveTo(eng::SceneObject& element, eng::Vec2 place) {
  eng::RectLayout* layout = element.Get<eng::RectLayout>();
  if (!layout) return;
  const eng::Canvas* canvas = element.GetInParent<eng::Canvas>();
  const float canvasScale = canvas ? canvas->ScaleFactor() : 1;
  eng::Vec2 parentScale(canvasScale, canvasScale);
  if (element.Parent()) parentScale = eng::RectLayout::FrameOf(*element.Parent()).scale;
  layout->position += (place - PlaceOf(element)) * canvasScale / parentScale;
}

void Map::Bind(eng::TypeBuilder<Map>& type) {
  NL_FIELD(type, ActiveLevelParticleEmitter);
  NL_FIELD(type, LevelNameText);
  NL_OP(type, GoToLevel);
  NL_OP(type, RestartLevel);
  NL_OP(type, GoToSelectedLevel);
}

}  // namespace game
