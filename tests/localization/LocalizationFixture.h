#pragma once
// An engine with the localization types, the assets at one of the fixture
// folders under tests/fixtures/localization, and a device in English; scenes
// are built from text and entered at once.
#include <string>

#include "localization/LocalizationTypes.h"
#include "platform/assets/Assets.h"
#include "platform/device/Device.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

namespace localization_test {

class LocalizationTest : public testing_support::EngineTest {
 protected:
  LocalizationTest() : oldRoot_(eng::Assets::Root()) {
    eng::RegisterRenderTypes();
    eng::RegisterUiTypes();
    game::RegisterLocalizationTypes();
    UseFixture("good");
    eng::Device::SetPreferredLocales({"en_US"});
    eng::Device::OverrideLanguage("");
  }
  ~LocalizationTest() override {
    eng::Device::OverrideLanguage("");
    eng::Assets::SetRoot(oldRoot_);
  }
  static void UseFixture(const std::string& folder) {
    eng::Assets::SetRoot(std::string(NL_SOURCE_DIR) + "/tests/fixtures/localization/" + folder);
  }
  // Builds the objects of a scene file's text and enters them (hooks run).
  void Enter(const std::string& objects) {
    uint32_t id = world().CreateScene("test");
    std::string error;
    ASSERT_TRUE(eng::SceneLoader::Build(world(), "test.json", "{\"objects\": [" + objects + "]}", id, error)) << error;
    world().SetActiveScene(id);
  }
  eng::SceneObject& Named(const std::string& name) {
    eng::SceneObject* o = world().FindByName(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }

 private:
  std::string oldRoot_;
};

}  // namespace localization_test
