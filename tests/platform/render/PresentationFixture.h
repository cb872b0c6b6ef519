/*
 * Sets up what drawing and UI tests share and takes it down again around each test. The
 * constructor registers the types, opens the backend at a fixed size and only then hands it to the
 * engine; the destructor goes the opposite way. The helpers each create an object, add one
 * component and return that component, so a test can change its fields before it runs a frame.
 * Expected pixel values in the tests depend on the screen size and the camera defaults chosen
 * here.
 */
#pragma once
// An engine with the headless backend at 1280x720, the presentation types
// registered, and helpers that build cameras, sprites and UI elements.
#include <string>

#include "platform/audio/AudioTypes.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/LogMentions.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

namespace testing_support {

class PresentationTest : public EngineTest {
 protected:
  PresentationTest() {
    eng::RegisterRenderTypes();
    eng::RegisterUiTypes();
    eng::RegisterAudioTypes();
    eng::BackendConfig config;
    config.width = 1280;
    config.height = 720;
    backend.Open(config);
    engine.AddSystem(&backend);
  }
  ~PresentationTest() override {
    // The engine was given the address of a member of this class, and such members are destroyed
    // before the base class. The backend must therefore be taken out here, before it is closed.
    engine.RemoveSystem(&backend);
    backend.Close();
  }

  eng::Camera* MakeCamera(eng::Vec3 position = {0, 0, -10}, float size = 5) {
    eng::SceneObject* o = eng::CreateObject("Main Camera");
    // The main camera is found by this tag, not by the object's name.
    o->SetTag("MainCamera");
    o->GetTransform().SetPosition(position);
    auto* c = o->Add<eng::Camera>();
    // Half the view's height in units: 5 shows 10 units over 720 pixels, or 72 pixels a unit.
    c->orthographicSize = size;
    return c;
  }
  // A picture described in code: no file needed for layout and ordering.
  static eng::SpriteRef Picture(eng::Vec2 pixels, eng::Vec2 pivot = {0.5f, 0.5f}, float ppu = 100,
                                std::string name = "sprites/test/box") {
    return eng::Sprite::Describe(std::move(name), "", pixels, pivot, ppu);
  }
  eng::SpriteRenderer* MakeSprite(const std::string& name, eng::Vec3 position, eng::SpriteRef sprite) {
    eng::SceneObject* o = eng::CreateObject(name);
    o->GetTransform().SetPosition(position);
    auto* r = o->Add<eng::SpriteRenderer>();
    r->sprite = std::move(sprite);
    return r;
  }
  eng::Canvas* MakeCanvas(eng::Vec2 reference = {1280, 720}) {
    auto* c = eng::CreateObject("Canvas")->Add<eng::Canvas>();
    c->referenceResolution = reference;
    return c;
  }
  // A fixed-size element anchored at its parent's centre.
  eng::RectLayout* MakeElement(const std::string& name, eng::SceneObject* parent, eng::Vec2 size,
                               eng::Vec2 position = {0, 0}) {
    auto* r = eng::CreateObject(name, parent)->Add<eng::RectLayout>();
    r->size = size;
    r->position = position;
    return r;
  }

  eng::HeadlessBackend backend;
};

}  // namespace testing_support
