#include "core/MapButton.h"

#include <glm/geometric.hpp>

#include "core/LoadingSceneManager.h"
#include "core/Map.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"

namespace game {

namespace {
constexpr float kSamePlace = 1e-10f;  // squared distance under which two places are one
}

bool MapButton::Selected() const {
  Map* map = Map::Instance().Get();
  eng::SceneObject* emitter = map ? map->ActiveLevelParticleEmitter.Get() : nullptr;
  if (!emitter) return false;
  eng::Vec2 d = Map::PlaceOf(*emitter) - Map::PlaceOf(Object());
  return glm::dot(d, d) < kSamePlace;
}

// The scene data puts the marker on the selected pin as laid out for a wide
// screen: in another layout the pin has moved from under it. Later, a pin
// that held the marker and moves takes the marker along.
void MapButton::KeepTheMarker() {
  Map* map = Map::Instance().Get();
  eng::SceneObject* emitter = map ? map->ActiveLevelParticleEmitter.Get() : nullptr;
  if (!emitter) return;
  const eng::Vec2 place = Map::PlaceOf(Object());
  if (!_started) {
    _started = true;
    if (map->SelectedLevel() == LevelName && map->TakeMarkerAtStart()) Map::MoveTo(*emitter, place);
  } else if (_holdsMarker && place != _placeHeld && Map::PlaceOf(*emitter) == _placeHeld) {
    Map::MoveTo(*emitter, place);
  }
  _holdsMarker = Selected();
  _placeHeld = place;
}

void MapButton::OnUpdate() {
  KeepTheMarker();
  eng::FocusGroup* group = eng::FocusGroup::Top();
  if (!group || group->FocusedByPointer() || !Map::Instance()) return;
  eng::UiButton* button = Get<eng::UiButton>();
  if (button && group->Focused() == button && !Selected()) MoveEmitter();
}

void MapButton::PressMapButton() {
  Map* map = Map::Instance().Get();
  if (!map || !map->ActiveLevelParticleEmitter.Get()) {
    // Without the map's marker there is nothing to select: the press opens.
    if (!_warned)
      eng::Log::Warning("MapButton: no map with a marker effect; opening \"" + LevelName + "\" directly", &Object());
    _warned = true;
    LoadingSceneManager::LoadScene(LevelName);
    return;
  }
  if (!Selected()) MoveEmitter();
  else map->GoToLevel(LevelName);
}

void MapButton::MoveEmitter() {
  Map* map = Map::Instance().Get();
  if (!map) return;
  if (eng::SceneObject* emitter = map->ActiveLevelParticleEmitter.Get()) Map::MoveTo(*emitter, Map::PlaceOf(Object()));
  map->Select(LevelName);
}

void MapButton::Bind(eng::TypeBuilder<MapButton>& type) {
  NL_FIELD(type, LevelName);
  NL_OP(type, PressMapButton);
  NL_OP(type, MoveEmitter);
}

}  // namespace game
