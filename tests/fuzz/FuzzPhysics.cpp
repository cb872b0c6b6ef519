// A scene run through the physics: whatever its bodies, boxes, speeds and the
// frame time hold, a few hundred frames step the physics library without it
// asserting, and every body stays at a place it can take.
// The input is a frame time in seconds on the first line (as --dt takes it;
// 1/60 when the line is not one), then the scene file.
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/WorldLimits.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "FuzzSupport.h"

namespace {

constexpr int kFrames = 300;
// The longest frame time --dt takes.
constexpr double kLongestFrame = 3.4028234663852886e38;

float FrameTime(std::string_view& text) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return 1.0f / 60;
  const std::string line(text.substr(0, end));
  char* after = nullptr;
  const double dt = std::strtod(line.c_str(), &after);
  if (line.empty() || after != line.c_str() + line.size() || !(dt > 0) || dt > kLongestFrame) return 1.0f / 60;
  text.remove_prefix(end + 1);
  return float(dt);
}

void CheckBodies(eng::World& world, uint32_t scene) {
  world.ForEachObject([&](eng::SceneObject& o) {
    if (o.SceneId() != scene) return;
    if (auto* body = o.Get<eng::PhysicsBody>(); body && body->ActiveAndEnabled()) {
      const eng::Vec2 p = body->Position();
      if (!(std::abs(p.x) <= eng::kMaxCoordinate && std::abs(p.y) <= eng::kMaxCoordinate))
        fuzz::Broken("a body left the world the physics can take");
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Engine& engine = fuzz::SharedEngine();
  static eng::PhysicsSystem physics(engine);
  eng::World& world = engine.GetWorld();
  std::string_view text = fuzz::Text(data, size);
  const float dt = FrameTime(text);
  const uint32_t scene = world.CreateScene("Fuzz");
  std::string error;
  if (eng::SceneLoader::Build(world, "fuzz.json", text, scene, error)) {
    for (int frame = 0; frame < kFrames; ++frame) engine.RunFrame(dt);
    CheckBodies(world, scene);
  }
  world.UnloadScene(scene);
  engine.RunFrame(1.0f / 60);
  return 0;
}
