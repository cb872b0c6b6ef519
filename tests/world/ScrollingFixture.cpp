/*
 * Builds the world that scrolling tests run in. The constructor sets up process-wide state (types,
 * layers, the current audio device) before it creates the camera, and the destructor detaches what
 * the fixture lent out. The helpers then add a level, sprites or ground to that same world.
 */
#include "world/ScrollingFixture.h"

#include "app/GameSession.h"
#include "platform/audio/AudioDevice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"

namespace scrolling_test {

void RegisterTypes() { app::RegisterAllTypes(); }

ScrollingTest::ScrollingTest() {
  RegisterTypes();
  eng::Layers::ResetToDefaults();
  eng::AudioDevice::SetCurrent(&audio);
  physics.Configure({0, -9.81f}, 0.02f, {});
  engine.AddSystem(&animation);
  eng::SceneObject* cameraObject = world().CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  camera = cameraObject->Add<eng::Camera>();
  camera->orthographicSize = 5;
}

// This body runs before the members are destroyed, so the engine and the audio device slot let go
// of animation and audio while both still exist.
ScrollingTest::~ScrollingTest() {
  engine.RemoveSystem(&animation);
  eng::AudioDevice::SetCurrent(nullptr);
}

game::LevelManagerCat* ScrollingTest::AddLevel(float speed) {
  world().CreateObject("GameManager")->Add<game::GameManagerCat>();
  eng::SceneObject* start = world().CreateObject("Start");
  auto* level = world().CreateObject("LevelManager")->Add<game::LevelManagerCat>();
  level->StartingPosition = start;
  level->StartCountdown = 0;
  level->InitialSpeed = speed;
  // Equal initial and maximum speeds, with zero acceleration below, leave the level no range to
  // speed up in.
  level->MaximumSpeed = speed;
  level->SpeedAcceleration = 0;
  level->DeathBounds = {{0, 0, 0}, {50, 50, 50}};
  return level;
}

eng::SceneObject* ScrollingTest::SpriteObject(const std::string& name, eng::Vec2 size, eng::Vec3 position,
                                          eng::Vec2 pivot) {
  eng::SceneObject* o = world().CreateObject(name);
  o->GetTransform().SetPosition(position);
  auto* renderer = o->Add<eng::SpriteRenderer>();
  // Scales world units by 100 for the sprite: a 2 x 1 object describes a 200 x 100 picture.
  renderer->sprite = eng::Sprite::Describe("test/" + name, "", size * 100.0f, pivot);
  return o;
}

eng::SceneObject* ScrollingTest::Ground(float top, float width) {
  eng::SceneObject* ground = world().CreateObject("Ground");
  ground->SetActive(false);  // the box enters the simulation with its size
  ground->SetTag("Ground");
  ground->SetLayer(eng::Layers::NameToLayer("Ground"));
  ground->GetTransform().SetPosition({0, top, 0});
  auto* box = ground->Add<eng::BoxCollider>();
  box->size = {width, 2};
  // Half the height of 2, downwards, puts the upper edge at the object's position: top = -3 gives
  // a box from -5 to -3.
  box->offset = {0, -1};
  ground->SetActive(true);
  return ground;
}

}  // namespace scrolling_test
