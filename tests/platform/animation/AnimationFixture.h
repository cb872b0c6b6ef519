#pragma once
// An engine with the animation system, clips and controllers given as text,
// and sprites that need no files (a path with "missing" in it has none).
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

namespace testing_support {

class NamedSprite : public eng::Sprite {
 public:
  explicit NamedSprite(std::string path) { path_ = std::move(path); }
};

class AnimationTest : public EngineTest {
 protected:
  AnimationTest() {
    eng::RegisterAnimationTypes();
    engine.AddSystem(&animation);
    eng::AnimationLibrary::Clear();
    eng::AnimationLibrary::SetSpriteLoader([](const std::string& path) -> eng::SpriteRef {
      if (path.find("missing") != std::string::npos) return nullptr;
      return std::make_shared<NamedSprite>(path);
    });
  }
  ~AnimationTest() override {
    engine.RemoveSystem(&animation);
    eng::AnimationLibrary::Clear();
    eng::AnimationLibrary::SetSpriteLoader(nullptr);
  }

  static void Provide(const std::string& path, const std::string& text) { eng::AnimationLibrary::Provide(path, text); }

  // A clip of `count` sprite frames "<name>_0"... at `rate` frames per second.
  static std::string FramesClip(const std::string& name, int count, float rate, bool loop,
                                const std::string& extra = "") {
    std::string frames;
    for (int i = 0; i < count; ++i) frames += (i ? ", \"" : "\"") + name + "_" + std::to_string(i) + "\"";
    return "{\"loop\": " + std::string(loop ? "true" : "false") + ", \"frameRate\": " + std::to_string(rate) +
           ", \"frames\": [" + frames + "]" + extra + "}";
  }

  // An active object with a sprite renderer and a controller playing `path`.
  eng::AnimationController* Animated(const std::string& path, const std::string& name = "Cat",
                                     eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = world().CreateObject(name, parent);
    o->SetActive(false);
    renderer = o->Add<eng::SpriteRenderer>();
    auto* c = o->Add<eng::AnimationController>();
    c->controller = path;
    o->SetActive(true);
    return c;
  }

  // A warning whose text holds the fragment.
  bool Warned(const std::string& fragment) const {
    for (const auto& e : log.Entries())
      if (e.level == eng::LogLevel::Warning && e.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  std::string Shown() const { return renderer && renderer->sprite ? renderer->sprite->Path() : "(none)"; }

  eng::AnimationSystem animation;
  eng::SpriteRenderer* renderer = nullptr;
};

}  // namespace testing_support
