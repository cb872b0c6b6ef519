// Scene files: any text builds or fails with a message naming the file, and
// a failed build leaves nothing behind.
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Engine& engine = fuzz::SharedEngine();
  eng::World& world = engine.GetWorld();
  const uint32_t scene = world.CreateScene("Fuzz");
  std::string error;
  const bool built = eng::SceneLoader::Build(world, "fuzz.json", fuzz::Text(data, size), scene, error);
  if (!built && error.rfind("fuzz.json: ", 0) != 0) fuzz::Broken("an error that does not name the file");
  if (!built && world.CountObjects(scene) != 0) fuzz::Broken("a failed build left objects");
  world.UnloadScene(scene);
  engine.RunFrame(1.0f / 60);
  return 0;
}
