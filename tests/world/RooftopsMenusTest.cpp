// The flying level as a player meets it, through the real keys: a hint says
// what the tap does and whose the fliers are until the run starts, the level
// has its own rooftop backdrop, and its pause and game-over panels are the
// HUD's (a pause at game over lies above it and Escape resumes to it). Its
// controls card is its own: fly and pause, seen once for this level.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "world/SceneRunFixture.h"
#include "support/AnsweredConsent.h"

namespace {

class RooftopsMenusTest : public scrolling_test::SceneRunTest {
 protected:
  RooftopsMenusTest() : SceneRunTest("Rooftops") {}
  void Tap(const char* key) {
    eng::Input::PressKey(key);
    Run(1);
    eng::Input::ReleaseKey(key);
    Run(1);
  }
  eng::SceneObject* Named(const std::string& name) {
    eng::SceneObject* found = nullptr;
    session_->GetEngine().GetWorld().ForEachObject([&](eng::SceneObject& o) {
      if (!found && o.Name() == name) found = &o;
    }, true);
    return found;
  }
};

TEST_F(RooftopsMenusTest, AHintBeforeTheRunItsOwnBackdropAndTheHudsPanels) {
  Start();
  Run(30);
  EXPECT_NE(Named("RooftopsBackdrop"), nullptr);
  EXPECT_EQ(Named("StreetBackdrop"), nullptr);
  eng::SceneObject* hint = Named("FlyHint");
  ASSERT_NE(hint, nullptr);
  eng::SceneObject* label = hint->ChildNamed("Label");
  ASSERT_TRUE(label->ActiveInScene()) << "shown before the run starts";
  EXPECT_EQ(label->Get<eng::TextLabel>()->Text(), "SPACE TO FLAP — BOTH FLIERS ARE YOURS");
  Run(240);
  EXPECT_FALSE(label->ActiveInScene()) << "gone once the run is on";

  game::GUIManagerCat* gui = session_->GetEngine().GetWorld().FindComponent<game::GUIManagerCat>();
  ASSERT_NE(gui, nullptr);
  game::GameManagerCat::Instance()->SetLives(1);
  game::LevelManagerCat::Instance()->AllCharactersAreDead();
  Run(2);
  using Status = game::GameStatus;
  ASSERT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameOver);
  ASSERT_NE(gui->GameOverScreen->ChildNamed("Best"), nullptr) << "the best score";
  ASSERT_NE(gui->GameOverScreen->ChildNamed("Map"), nullptr) << "the way to the map";
  ASSERT_NE(eng::FocusGroup::Top(), nullptr);
  EXPECT_EQ(eng::FocusGroup::Top()->Focused()->Name(), "PlayAgain");
  Tap("P");
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::Paused);
  EXPECT_TRUE(gui->PauseScreen->ActiveInScene());
  EXPECT_EQ(eng::FocusGroup::Top(), nullptr) << "the game over's menu waits under the pause panel";
  Tap("Escape");
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameOver);
  EXPECT_FALSE(gui->PauseScreen->ActiveInScene());
  Tap("Escape");  // the game over's back: the map
  for (int i = 0; i < 300 && session_->GetScenes().ActiveName() != "Map"; ++i) Run(1);
  EXPECT_EQ(session_->GetScenes().ActiveName(), "Map");
  EXPECT_EQ(Errors(), "");
}

// A fresh install's first countdown in Rooftops shows Rooftops' card (what
// flies and what pauses, with the keys of the keyboard in use, no shields);
// the first key press takes it away and marks this level's card seen, not the
// street's. The pause panel's CONTROLS, clicked, shows the same card, and the
// press that closes it leaves the game paused.
TEST_F(RooftopsMenusTest, ItsOwnCardFliesAndPausesAtTheFirstCountdownAndFromThePausePanel) {
  WithTrace();
  // CONTROLS sits at (240, -230) of the pause panel's 1920x1080 layout.
  Script("40 key tap Return\n100 key tap P\n120 mouse down 800 513\n121 mouse up 800 513\n160 key tap Space\n");
  Start();
  Run(30);
  ASSERT_NE(Named("ControlsCard"), nullptr);
  eng::SceneObject* card = Named("ControlsCard")->ChildNamed("Card");
  EXPECT_TRUE(card->ActiveInScene()) << "shown at the first countdown";
  std::set<std::string> rows;
  for (size_t i = 0; i < card->ChildCount(); ++i)
    if (card->Child(i)->Name().rfind("Row", 0) == 0) rows.insert(card->Child(i)->Name());
  EXPECT_EQ(rows, (std::set<std::string>{"RowMainAction", "RowPause"}));
  EXPECT_EQ(card->Find("RowMainAction/Name")->Get<eng::TextLabel>()->Text(), "FLY");
  EXPECT_EQ(card->Find("RowPause/Name")->Get<eng::TextLabel>()->Text(), "PAUSE");
  EXPECT_TRUE(card->Find("Footer")->ActiveInScene());
  Run(20);
  EXPECT_FALSE(card->ActiveInScene()) << "the first press takes it away";
  EXPECT_TRUE(eng::Settings::HasKey("controlsCardSeen.Rooftops"));
  EXPECT_FALSE(eng::Settings::HasKey("controlsCardSeen")) << "the street's card is still to be seen";

  Run(80);
  ASSERT_EQ(game::GameManagerCat::Instance()->Status(), game::GameStatus::Paused);
  EXPECT_TRUE(card->ActiveInScene()) << "the pause panel's CONTROLS shows it";
  EXPECT_FALSE(card->Find("Footer")->ActiveInScene()) << "nothing starts from there";
  EXPECT_EQ(card->Find("RowMainAction/Name")->Get<eng::TextLabel>()->Text(), "FLY");
  Run(45);
  EXPECT_FALSE(card->ActiveInScene());
  EXPECT_EQ(game::GameManagerCat::Instance()->Status(), game::GameStatus::Paused);

  std::vector<std::string> glyphs;
  for (const nlohmann::json& r : Trace())
    if (r["kind"] == "glyph" && r["object"].get<std::string>().rfind("Row", 0) == 0)
      glyphs.push_back(r["object"].get<std::string>() + ":" + r["shows"].get<std::string>());
  ASSERT_GE(glyphs.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(glyphs.begin(), glyphs.begin() + 2),
            (std::vector<std::string>{"RowMainAction:SPACE", "RowPause:ESC"}));
  for (const std::string& g : glyphs) EXPECT_TRUE(g.rfind("RowMainAction:", 0) == 0 || g.rfind("RowPause:", 0) == 0) << g;
  EXPECT_EQ(Errors(), "");
}

// A player who presses nothing while the first card shows loses a life: the
// card gives way to the lost-life prompt rather than covering it.
TEST_F(RooftopsMenusTest, TheFirstCardGivesWayToTheLostLifePrompt) {
  Start();
  Run(30);
  eng::SceneObject* card = Named("ControlsCard")->ChildNamed("Card");
  ASSERT_TRUE(card->ActiveInScene());
  using Status = game::GameStatus;
  for (int i = 0; i < 3000 && game::GameManagerCat::Instance()->Status() != Status::LifeLost; ++i) Run(1);
  ASSERT_EQ(game::GameManagerCat::Instance()->Status(), Status::LifeLost);
  Run(1);
  EXPECT_FALSE(card->ActiveInScene());
  EXPECT_EQ(Errors(), "");
}

// Each level's card shows once, whichever was seen first; the first name of
// the setting stays the street's, so a settings file stored before keeps
// meaning what it did.
TEST_F(RooftopsMenusTest, EachLevelsCardShowsUntilThatLevelsCardWasSeen) {
  struct Case {
    const char* scene;
    const char* stored;  // the card setting of the stored file, or none
    bool shows;
  };
  for (const Case& c : {Case{"Rooftops", nullptr, true}, Case{"Rooftops", "controlsCardSeen", true},
                        Case{"Rooftops", "controlsCardSeen.Rooftops", false}, Case{"Street", "controlsCardSeen", false},
                        Case{"Street", "controlsCardSeen.Rooftops", true}}) {
    SCOPED_TRACE(std::string(c.scene) + " with " + (c.stored ? c.stored : "no card seen"));
    session_.reset();
    std::filesystem::remove_all(dir_ / "data");
    testing_support::WriteAnsweredConsent(dir_ / "data");
    if (c.stored)
      std::ofstream((dir_ / "data" / "settings.json").string())
          << R"({"floats": {}, "ints": {"gdprconsent": 0, "gdprfirst": 0, ")" << c.stored << R"(": 1}})";
    options_.scene = c.scene;
    Start();
    Run(10);
    ASSERT_NE(Named("ControlsCard"), nullptr);
    eng::SceneObject* card = Named("ControlsCard")->ChildNamed("Card");
    EXPECT_EQ(card->ActiveInScene(), c.shows);
  }
}

}  // namespace
