// The project settings file: layers, tags, physics values, and its errors.
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Layers.h"
#include "platform/scene/ProjectSettings.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// The tests load or parse project settings and check both the values read and their effect on
// layers, tags and the engine's clock. Those settings and the assets root are shared by the whole
// process, so the fixture remembers the root before a test changes it, then puts back default
// settings and that root afterwards. Parsing into a local object leaves the shared settings alone,
// which the error cases rely on.
class ProjectSettingsTest : public testing_support::EngineTest {
 protected:
  ~ProjectSettingsTest() override {
    ProjectSettings::SetCurrent(ProjectSettings());
    ProjectSettings::Current().Apply();
    Assets::SetRoot(oldRoot_);
  }
  std::string oldRoot_ = Assets::Root();
};

TEST_F(ProjectSettingsTest, ReadsLayersTagsAndPhysicsAndAppliesThem) {
  Assets::SetRoot(std::string(NL_SOURCE_DIR) + "/tests/fixtures");
  ASSERT_TRUE(ProjectSettings::Load());
  const ProjectSettings& s = ProjectSettings::Current();
  EXPECT_EQ(s.layers[13], "Birds");
  EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged", "Player", "MainCamera", "Ground", "Hazard"}));
  EXPECT_EQ(s.gravity, Vec2(0, -20));
  EXPECT_FLOAT_EQ(s.fixedStep, 0.01f);
  EXPECT_TRUE(s.StartsIgnored(11, 9));  // either order
  EXPECT_TRUE(s.StartsIgnored(10, 13));
  EXPECT_FALSE(s.StartsIgnored(9, 10));

  // These ask the users of the settings, not the settings: Load has applied the values without a
  // separate call to Apply.
  EXPECT_EQ(Layers::NameToLayer("Birds"), 13);
  EXPECT_TRUE(Tags::Known("Hazard"));
  EXPECT_FLOAT_EQ(engine.GetClock().FixedStep(), 0.01f);
}

TEST_F(ProjectSettingsTest, ShippedProjectFileReads) {
  Assets::SetRoot(std::string(NL_SOURCE_DIR) + "/assets");
  // On failure the first log entry is printed as the reason; the check for an empty log keeps the
  // index in range.
  ASSERT_TRUE(ProjectSettings::Load()) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  EXPECT_EQ(Layers::NameToLayer("Player"), 9);
  EXPECT_TRUE(ProjectSettings::Current().StartsIgnored(Layers::NameToLayer("Player"), Layers::NameToLayer("Helpers")));
}

TEST_F(ProjectSettingsTest, BadFilesNameTheKeyAndKeepTheDefaults) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // The number cases fail at different depths. 1e400 is too large for a double and is a parse
  // error; -1e39 and 1e300 fit a double but not a float, so the key's own check refuses them;
  // 4294967297 is 2^32 + 1 and would turn into layer 1 if cut to 32 bits.
  const std::vector<Case> cases = {
      {R"({"layers": "Ground"})", "\"layers\": expected a list"},
      {R"({"tags": [1]})", "\"tags\" item 0"},
      {R"({"gravity": [0]})", "\"gravity\": expected [x, y]"},
      {R"({"fixedStep": -1})", "\"fixedStep\": expected a positive number"},
      {R"({"ignoredLayerContacts": [["Player", "Clouds"]]})", "\"ignoredLayerContacts\" item 0"},
      {R"({"gravty": [0, 1]})", "unknown key 'gravty'"},
      {"{\"layers\": [\n\"A\",]}", "line 2"},
      {"{\"layers\": [],\n \"fixedStep\": 1e400}", "parse error at line 2, column"},
      {R"({"gravity": [0, -1e39]})", "\"gravity\": expected [x, y]"},
      {R"({"fixedStep": 1e300})", "\"fixedStep\": expected a positive number"},
      {R"({"ignoredLayerContacts": [[4294967297, 0]]})", "\"ignoredLayerContacts\" item 0"},
  };
  for (const Case& c : cases) {
    ProjectSettings s;
    // Differs from the default 0.02, so both a partial write and a reset to defaults would show.
    s.fixedStep = 0.5f;
    std::string error;
    EXPECT_FALSE(ProjectSettings::Parse(c.text, "project.json", s, error)) << c.text;
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("project.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_FLOAT_EQ(s.fixedStep, 0.5f);  // untouched on failure
  }
}

TEST_F(ProjectSettingsTest, MissingFileLogsAndUsesTheDefaults) {
  Assets::SetRoot("/nonexistent-nl-assets");
  // A failed load still puts the defaults in force, as the layer and the clock show below.
  EXPECT_FALSE(ProjectSettings::Load());
  EXPECT_TRUE(log.ContainsError("project settings: no project settings file 'project.json'"));
  EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
  EXPECT_FLOAT_EQ(engine.GetClock().FixedStep(), 0.02f);
}

}  // namespace
