#pragma once
// Test-only components for the scene loader and scene manager tests, and a
// fixture that points the assets at tests/fixtures with its project settings.
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Layers.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace scene_loader_test {

// A field of every codec kind, and counters of the hooks that ran.
class Probe : public eng::Component {
 public:
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string label;
  eng::Vec3 offset{0, 0, 0};
  eng::Color tint{1, 1, 1, 1};
  std::vector<int> steps;
  eng::ObjectRef target;
  eng::Ref<Probe> partner;

  static inline int created = 0, enabled = 0, started = 0;
  void OnCreate() override { ++created; }
  void OnEnable() override { ++enabled; }
  void OnStart() override { ++started; }
  static void ResetCounts() { created = enabled = started = 0; }
};

class Marker : public eng::Component {};

inline void RegisterProbeTypes() {
  eng::TypeRegistry::Get().Add<Probe>("Probe", [](auto& b) {
    b.Field("count", &Probe::count);
    b.Field("speed", &Probe::speed);
    b.Field("flag", &Probe::flag);
    b.Field("label", &Probe::label);
    b.Field("offset", &Probe::offset);
    b.Field("tint", &Probe::tint);
    b.Field("steps", &Probe::steps);
    b.Field("target", &Probe::target);
    b.Field("partner", &Probe::partner);
  });
  eng::TypeRegistry::Get().Add<Marker>("Marker");
}

class FixtureAssetsTest : public testing_support::EngineTest {
 protected:
  FixtureAssetsTest() : oldRoot_(eng::Assets::Root()) {
    RegisterProbeTypes();
    Probe::ResetCounts();
    eng::Assets::SetRoot(std::string(NL_SOURCE_DIR) + "/tests/fixtures");
    eng::ProjectSettings::Load();
  }
  ~FixtureAssetsTest() override {
    eng::ProjectSettings::SetCurrent(eng::ProjectSettings());
    eng::ProjectSettings::Current().Apply();
    eng::Assets::SetRoot(oldRoot_);
  }

 private:
  std::string oldRoot_;
};

}  // namespace scene_loader_test
