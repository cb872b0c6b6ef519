#pragma once
// The run's orthographic camera: follows the first playable character on the
// chosen axes, eases towards it, zooms with the level's speed, keeps the view
// inside the level rectangle and can shake. Idle while the game is paused.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class Camera;
}

namespace game {

class CameraBehavior : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<CameraBehavior>& type);

  eng::Vec3 MinimumZoom{0, 0, 0};      // offset from the followed point at speed 0; the start position
  float MinimumZoomOrthographic = 3;   // half the view height at speed 0
  eng::Vec3 MaximumZoom{0, 0, 0};      // offset at the level's maximum speed
  float MaximumZoomOrthographic = 5;   // half the view height at the maximum speed
  bool FollowsPlayerX = false;
  bool FollowsPlayerY = true;
  bool FollowsPlayerZ = false;
  float CameraSpeed = 0;               // easing rate, fraction of the way per second
  bool CameraCanOnlyMoveWithinBounds = true;
  eng::Vec2 BottomLeftBounds{0, 0};    // the level rectangle
  eng::Vec2 TopRightBounds{0, 0};

  void OnStart() override;
  void OnUpdate() override;
  virtual void Initialize();
  // Intensity, duration and decay, in that order; replaces a running shake.
  virtual void Shake(eng::Vec3 parameters);
  virtual void ResetCamera();
  // The limits of the camera centre from the level rectangle and the current view size.
  virtual void GetLevelBounds();

 protected:
  eng::Ref<eng::Camera> _camera;

 private:
  void FollowFirstCharacter();
  float SpeedRatio() const;
  eng::Vec3 KeepWithinBounds(eng::Vec3 position) const;
  eng::Vec3 NextShakeOffset();

  eng::Vec3 _initialPosition{0, 0, 0};
  float _initialSize = 0;
  eng::Vec3 _playerPosition{0, 0, 0};
  eng::Vec3 _currentZoomOffset{0, 0, 0};
  float _xMin = 0, _xMax = 0, _yMin = 0, _yMax = 0;
  eng::Vec3 _newCameraPosition{0, 0, 0};
  float _shakeIntensity = 0, _shakeDecay = 0, _shakeDuration = 0;
};

}  // namespace game
