#pragma once
// Moves its object each frame in Direction at Speed / 10 times the level's
// speed (world units per second), so everything on the street speeds up and
// stops together; a factor of 10 is exactly the level's scroll speed. Every
// activation starts again at the authored Speed.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class MovingObject : public eng::Component {
 public:
  float Speed = 0;         // speed factor; 10 = the level's speed
  float Acceleration = 0;  // added to Speed per second
  eng::Vec3 Direction{-1, 0, 0};  // world space; spawners overwrite it

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  // One step; a distance spawner also calls it right after placing a copy.
  virtual void Move();

  const eng::Vec3& Movement() const { return _movement; }

  static void Bind(eng::TypeBuilder<MovingObject>& type);

 private:
  eng::Vec3 _movement{0, 0, 0};
  float _initialSpeed = 0;
};

}  // namespace game
