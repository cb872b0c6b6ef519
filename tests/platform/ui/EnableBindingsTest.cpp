// Calls an object makes when it is shown: to a referenced object, or to the
// object of the first live component of a type, which may be allowed to be
// absent (skipped quietly) or not (skipped with a warning).
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

namespace {

// Loads small JSON scenes in which a hidden Screen has an EnableBindings component, shows the
// Screen and checks whether the bound operation was called. Build puts the scene together and
// makes it active, Named finds an object in it, and Show activates the Screen, which sets off the
// call. The outcome is read from g_asked and from the log, so the test that runs through a table
// resets both for every case.
int g_asked = 0;

class Asked : public eng::Component {
 public:
  void Ask() { ++g_asked; }
};

struct Registration {
  Registration() { eng::TypeRegistry::Get().Add<Asked>("TestAsked", [](auto& b) { b.Op("Ask", &Asked::Ask); }); }
} g_registration;

class EnableBindingsTest : public testing_support::EngineTest {
 protected:
  EnableBindingsTest() {
    eng::RegisterUiTypes();
    // The counter is global and outlasts a fixture, so each test has to start it from zero.
    g_asked = 0;
  }
  // A hidden "Screen" whose enabling makes the call, and, when asked for, the
  // object that answers it ("Answerer", id 2).
  bool Build(const std::string& binding, bool withAnswerer, std::string& error) {
    std::string scene = R"({"objects": [{"name": "Screen", "active": false, "components": [
        {"type": "EnableBindings", "fields": {"onEnable": [)" + binding + "]}}]}";
    // Both endings close the object list and the document; the first puts a second object in
    // between.
    scene += withAnswerer ? R"(, {"name": "Answerer", "id": 2, "components": [{"type": "TestAsked"}]}]})" : "]}";
    uint32_t id = world().CreateScene("test");
    // On failure the loader's message is left in error and the new scene is not made active.
    if (!eng::SceneLoader::Build(world(), "test.json", scene, id, error)) return false;
    world().SetActiveScene(id);
    return true;
  }
  // By name, hidden ones too.
  eng::SceneObject* Named(const char* name) {
    eng::SceneObject* found = nullptr;
    // The walk does not stop at a match, so the check on found keeps the first one. The result is
    // null if no object has the name.
    world().ForEachObject([&](eng::SceneObject& o) { if (!found && o.Name() == name) found = &o; }, true);
    return found;
  }
  void Show() { Named("Screen")->SetActive(true); }
};

TEST_F(EnableBindingsTest, ATargetByTypeWarnsWhenNoneLivesUnlessItMayBeAbsent) {
  struct Case {
    const char* name;
    const char* binding;
    bool withAnswerer;
    int asked;
    const char* warning;  // empty: the log stays empty
  };
  const Case cases[] = {
      {"by type, live", R"({"target": {"type": "TestAsked"}, "operation": "Ask"})", true, 1, ""},
      {"by type, none live", R"({"target": {"type": "TestAsked"}, "operation": "Ask"})", false, 0,
       "ui: no live TestAsked to call 'Ask' on; the call is skipped"},
      {"optional, live", R"({"target": {"type": "TestAsked", "optional": true}, "operation": "Ask"})", true, 1, ""},
      {"optional, none live", R"({"target": {"type": "TestAsked", "optional": true}, "operation": "Ask"})", false, 0,
       ""},
      {"optional false, none live", R"({"target": {"type": "TestAsked", "optional": false}, "operation": "Ask"})",
       false, 0, "ui: no live TestAsked to call 'Ask' on; the call is skipped"},
      {"by reference, live", R"({"target": {"ref": 2}, "operation": "Ask"})", true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_asked = 0;
    log.Clear();
    std::string error;
    ASSERT_TRUE(Build(c.binding, c.withAnswerer, error)) << error;
    Show();
    EXPECT_EQ(g_asked, c.asked);
    // A case with a text expects exactly one warning; an empty text expects no entry of any level.
    if (*c.warning) {
      EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
      EXPECT_TRUE(log.Contains(c.warning));
    } else {
      // The streamed part is evaluated only when the check fails, so front() is not reached on an
      // empty log.
      EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    }
    Named("Screen")->SetActive(false);
    // A TestAsked left over from this case would be found by the next one's search by type and
    // spoil those that expect none.
    world().UnloadScene(world().ActiveScene());
    Frame();
  }
}

TEST_F(EnableBindingsTest, AReferencedTargetThatIsGoneStillWarns) {
  std::string error;
  ASSERT_TRUE(Build(R"({"target": {"ref": 2}, "operation": "Ask"})", true, error)) << error;
  // The answerer is present while the scene loads and goes before the Screen is shown, so the
  // reference has lost its object by the time of the call.
  world().Destroy(Named("Answerer"));
  Frame();
  Show();
  EXPECT_EQ(g_asked, 0);
  EXPECT_TRUE(log.Contains("ui: the enabling of 'Screen' calls 'Ask' on an object that is gone"));
}

TEST_F(EnableBindingsTest, AMalformedOptionalIsALoadError) {
  // Two malformed forms: a value that is not a boolean, and "optional" next to a reference, where
  // it does not belong. The answerer is built in, so id 2 exists and the error has to come from
  // the field itself.
  for (const char* binding : {R"({"target": {"type": "TestAsked", "optional": "yes"}, "operation": "Ask"})",
                              R"({"target": {"type": "TestAsked", "optional": true, "ref": 2}, "operation": "Ask"})"}) {
    SCOPED_TRACE(binding);
    std::string error;
    EXPECT_FALSE(Build(binding, true, error));
    EXPECT_NE(error.find("\"optional\""), std::string::npos) << error;
  }
}

}  // namespace
