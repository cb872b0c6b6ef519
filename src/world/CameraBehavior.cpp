#include "world/CameraBehavior.h"

#include <algorithm>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "kit/PlayableCharacter.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace game {

void CameraBehavior::OnStart() { Initialize(); }

void CameraBehavior::Initialize() {
  _camera = Get<eng::Camera>();
  _initialPosition = GetTransform().Position();
  _initialSize = MinimumZoomOrthographic;
  LevelManagerCat* level = LevelManagerCat::Instance().Get();
  if (level && level->StartingPosition) _playerPosition = level->StartingPosition->GetTransform().Position();
  _camera->orthographicSize = _initialSize;
  GetTransform().SetPosition(MinimumZoom);
}

void CameraBehavior::OnUpdate() {
  GameManagerCat* game = GameManagerCat::Instance().Get();
  if (game && game->Status() == GameStatus::Paused) return;
  FollowFirstCharacter();
  if (!FollowsPlayerX) _playerPosition.x = 0;
  if (!FollowsPlayerY) _playerPosition.y = 0;
  if (!FollowsPlayerZ) _playerPosition.z = 0;
  const float r = SpeedRatio();
  _camera->orthographicSize = MinimumZoomOrthographic + (MaximumZoomOrthographic - MinimumZoomOrthographic) * r;
  _currentZoomOffset = MinimumZoom + (MaximumZoom - MinimumZoom) * r;
  GetLevelBounds();
  const eng::Vec3 target = _currentZoomOffset + _playerPosition;
  const float fraction = std::clamp(CameraSpeed * eng::Time::Delta(), 0.0f, 1.0f);
  _newCameraPosition = GetTransform().Position() + (target - GetTransform().Position()) * fraction;
  eng::Vec3 position = CameraCanOnlyMoveWithinBounds ? KeepWithinBounds(_newCameraPosition) : _newCameraPosition;
  GetTransform().SetPosition(position + NextShakeOffset());
}

// Without a character yet the camera keeps following the last point it had.
void CameraBehavior::FollowFirstCharacter() {
  LevelManagerCat* level = LevelManagerCat::Instance().Get();
  if (!level || level->CurrentPlayableCharacters.empty()) return;
  if (PlayableCharacter* first = level->CurrentPlayableCharacters.front().Get())
    _playerPosition = first->GetTransform().Position();
}

// Speed over maximum speed, not clamped. A maximum of 0 gives 0 rather than a
// division by zero, so a level that cannot move keeps the zoom of speed 0.
float CameraBehavior::SpeedRatio() const {
  LevelManagerCat* level = LevelManagerCat::Instance().Get();
  if (!level || level->MaximumSpeed == 0) return 0;
  return level->Speed / level->MaximumSpeed;
}

void CameraBehavior::GetLevelBounds() {
  eng::Camera* main = eng::Camera::Main();
  if (!main) main = _camera.Get();
  const float height = main->orthographicSize;
  const float width = height * main->Aspect();
  _xMin = BottomLeftBounds.x + width;
  _xMax = TopRightBounds.x - width;
  _yMin = BottomLeftBounds.y + height;
  _yMax = TopRightBounds.y - height;
}

// Below the minimum goes to the minimum, else above the maximum to the
// maximum: a rectangle narrower than the view pins the camera to one side.
eng::Vec3 CameraBehavior::KeepWithinBounds(eng::Vec3 position) const {
  if (position.x < _xMin) position.x = _xMin;
  else if (position.x > _xMax) position.x = _xMax;
  if (position.y < _yMin) position.y = _yMin;
  else if (position.y > _yMax) position.y = _yMax;
  return position;
}

// The shake's radius is proportional to its remaining duration, so it fades out.
eng::Vec3 CameraBehavior::NextShakeOffset() {
  if (_shakeDuration <= 0) return {0, 0, 0};
  eng::Vec3 offset = eng::Random::InsideUnitSphere() * _shakeIntensity * _shakeDuration;
  _shakeDuration -= _shakeDecay * eng::Time::Delta();
  return offset;
}

void CameraBehavior::Shake(eng::Vec3 parameters) {
  _shakeIntensity = parameters.x;
  _shakeDuration = parameters.y;
  _shakeDecay = parameters.z;
}

void CameraBehavior::ResetCamera() {
  GetTransform().SetPosition(_initialPosition);
  _camera->orthographicSize = _initialSize;
}

void CameraBehavior::Bind(eng::TypeBuilder<CameraBehavior>& type) {
  NL_FIELD(type, MinimumZoom);
  NL_FIELD(type, MinimumZoomOrthographic);
  NL_FIELD(type, MaximumZoom);
  NL_FIELD(type, MaximumZoomOrthographic);
  NL_FIELD(type, FollowsPlayerX);
  NL_FIELD(type, FollowsPlayerY);
  NL_FIELD(type, FollowsPlayerZ);
  NL_FIELD(type, CameraSpeed);
  NL_FIELD(type, CameraCanOnlyMoveWithinBounds);
  NL_FIELD(type, BottomLeftBounds);
  NL_FIELD(type, TopRightBounds);
  NL_OP(type, Initialize);
  NL_OP(type, ResetCamera);
  NL_OP(type, GetLevelBounds);
}

}  // namespace game
