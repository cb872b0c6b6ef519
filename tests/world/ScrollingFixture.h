#pragma once
// A small world for the scrolling and scenery tests: physics, animation and a
// silent sound device on the test engine, every type registered, a main
// camera at the origin (half height 5, so a 16:9 view spans x -8.9 .. 8.9),
// and a level manager running at a speed the test sets (no acceleration, no
// countdown, no characters unless the test gives some).
#include <string>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

namespace eng {
class SpriteRenderer;
class BoxCollider;
class Camera;
}  // namespace eng

namespace scrolling_test {

void RegisterTypes();

class ScrollingTest : public testing_support::EngineTest {
 protected:
  ScrollingTest();
  ~ScrollingTest() override;

  // A level manager (and game manager) whose speed stays at `speed`.
  game::LevelManagerCat* AddLevel(float speed);
  // An object drawing a plain picture `width` x `height` units, pivot as given.
  eng::SceneObject* SpriteObject(const std::string& name, eng::Vec2 size, eng::Vec3 position,
                                 eng::Vec2 pivot = {0.5f, 0.5f});
  // A static "Ground" box whose top is at y = top, tagged and layered "Ground".
  eng::SceneObject* Ground(float top, float width = 40);
  eng::Camera* camera = nullptr;

  eng::SilentAudioDevice audio;
  eng::PhysicsSystem physics{engine};
  eng::AnimationSystem animation;
};

}  // namespace scrolling_test
