// The push holder: identifiers from the project settings unless a scene sets
// them, one live copy across scene loads.
#include <gtest/gtest.h>

#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "services/PushServiceManager.h"
#include "support/EngineFixture.h"

namespace {

// The current project settings are shared by the whole process, so the fixture copies them before
// each test and its destructor puts them back, even when an ASSERT ends the test early.
class PushServiceManagerTest : public testing_support::EngineTest {
 protected:
  PushServiceManagerTest() : saved_(eng::ProjectSettings::Current()) {}
  ~PushServiceManagerTest() override { eng::ProjectSettings::SetCurrent(saved_); }
  eng::ProjectSettings saved_;
};

TEST_F(PushServiceManagerTest, DefaultsComeFromThePushSectionAndCopiesRemoveThemselves) {
  std::string error;
  eng::ProjectSettings project;
  ASSERT_TRUE(eng::ProjectSettings::Parse(R"({"push": {"id": "app-7", "projectNumber": "1234"}})", "project.json",
                                          project, error))
      << error;
  eng::ProjectSettings::SetCurrent(project);

  // The settings must be current before this Add: the identifiers are checked straight after it,
  // with no frame run in between.
  game::PushServiceManager* first = eng::CreateObject("Push")->Add<game::PushServiceManager>();
  EXPECT_EQ(first->id, "app-7");
  EXPECT_EQ(first->projectNumber, "1234");
  EXPECT_EQ(game::PushServiceManager::Instance(), first);

  // The frame gives the duplicate time to go. Its whole object disappears, not just the component,
  // and Instance() still points at the first.
  eng::SceneObject* second = eng::CreateObject("Push again");
  second->Add<game::PushServiceManager>();
  Frame();
  EXPECT_EQ(eng::World::Current().FindByName("Push again"), nullptr);
  EXPECT_EQ(game::PushServiceManager::Instance(), first);
  EXPECT_EQ(first->Object().SceneId(), eng::kScenePersistent);
}

TEST_F(PushServiceManagerTest, APushSectionOfAnythingButStringsIsRefused) {
  std::string error;
  eng::ProjectSettings project;
  EXPECT_FALSE(eng::ProjectSettings::Parse(R"({"push": {"id": 7}})", "project.json", project, error));
  // The message has to name the file, the section and the key, so a wrong type can be found from
  // the text alone.
  EXPECT_NE(error.find("project.json: \"push\".id: expected a string"), std::string::npos) << error;
  EXPECT_FALSE(eng::ProjectSettings::Parse(R"({"push": "id"})", "project.json", project, error));
  // A missing section is valid, unlike a mistyped one, and its values read as empty.
  EXPECT_TRUE(eng::ProjectSettings::Parse(R"({})", "project.json", project, error));
  EXPECT_EQ(project.SectionValue("push", "id"), "");
}

}  // namespace
