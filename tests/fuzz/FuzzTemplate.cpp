// Template files: read from a file of their own, built once, copied into a
// scene; a failed one fails the same way when asked again.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "FuzzSupport.h"

// Writes the input to a template file under a temporary asset root, asks the loader for it and, if
// it builds, places two copies in a scene. If it fails, a second request must fail with the same
// message. The asset root and the world are shared with later inputs, so both are put back at the
// end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Engine& engine = fuzz::SharedEngine();
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("nl-fuzz-template-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "templates");
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // loader reads it.
  std::ofstream(root / "templates/F.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  const std::string shipped = eng::Assets::Root();
  eng::Assets::SetRoot(root.string());
  eng::World& world = engine.GetWorld();
  std::string first, second;
  eng::SceneObject* made = eng::SceneLoader::FindTemplate(world, "templates/F", first);
  if (!made) {
    if (eng::SceneLoader::FindTemplate(world, "templates/F", second) || second != first)
      fuzz::Broken("a failed template fails differently the second time");
  } else {
    const uint32_t scene = world.CreateScene("Fuzz");
    std::string error;
    eng::SceneLoader::Build(world, "user.json", R"({"objects": [{"template": "templates/F"}, {"template": "templates/F"}]})",
                            scene, error);
    world.UnloadScene(scene);
  }
  eng::SceneLoader::ForgetTemplates(world);
  if (made) world.Destroy(made);
  eng::Assets::SetRoot(shipped);
  engine.RunFrame(1.0f / 60);
  return 0;
}
