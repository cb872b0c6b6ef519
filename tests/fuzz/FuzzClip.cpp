// Clip files: read, then played by a controller for frames short and long,
// with every event bounded per frame.
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ClipReader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "FuzzSupport.h"

namespace {

// Reads the input as clip JSON, checks the clip it gives directly, then provides the same text to
// the animation library and lets a controller on a scene object play it in the shared engine.
// Sprites the file asks for become NamedSprite objects that hold just the path, so no picture has
// to exist. The engine, the animation system and the sprite loader stay for the whole run, while
// the library's two entries and the object are made anew for each input.
class NamedSprite : public eng::Sprite {
 public:
  explicit NamedSprite(std::string path) { path_ = std::move(path); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Engine& engine = fuzz::SharedEngine();
  // Runs on the first input only: the engine is shared, so adding a system per input would pile
  // them up.
  static eng::AnimationSystem* animation = [&] {
    auto* system = new eng::AnimationSystem();
    engine.AddSystem(system);
    eng::AnimationLibrary::SetSpriteLoader(
        [](const std::string& path) -> eng::SpriteRef { return std::make_shared<NamedSprite>(path); });
    return system;
  }();
  (void)animation;
  const std::string text(fuzz::Text(data, size));
  std::vector<std::string> errors;
  auto clip = eng::ClipReader::Read(text, "clips/f", "clips/f.json",
                                    [](const std::string& p) -> eng::SpriteRef { return std::make_shared<NamedSprite>(p); },
                                    errors);
  for (const std::string& e : errors)
    if (e.rfind("clips/f.json: ", 0) != 0) fuzz::Broken("an error that does not name the file");
  if (clip) {
    if (!(clip->length >= eng::Clip::kMinLength)) fuzz::Broken("a clip shorter than the floor");
    for (double t : {0.0, 0.5, 1e9, -3.0}) {
      const double local = clip->LocalTime(t);
      if (!clip->frames.empty() && !clip->FrameAt(local)) fuzz::Broken("no frame");
    }
  }
  eng::AnimationLibrary::Clear();
  eng::AnimationLibrary::Provide("clips/f", text);
  eng::AnimationLibrary::Provide("ctl/f", R"({"layers": [{"states": [{"name": "Play", "clip": "clips/f"}]}]})");
  eng::World& world = engine.GetWorld();
  eng::SceneObject* o = world.CreateObject("Fuzzed");
  // Kept inactive until the controller's name is set, so activation already finds it.
  o->SetActive(false);
  o->Add<eng::SpriteRenderer>();
  o->Add<eng::AnimationController>()->controller = "ctl/f";
  o->SetActive(true);
  for (float dt : {1.0f / 60, 1.0f / 60, 10.0f, 1e6f}) engine.RunFrame(dt);
  world.Destroy(o);
  engine.RunFrame(1.0f / 60);
  return 0;
}
