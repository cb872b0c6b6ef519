// The shipped level map at each window shape a player may have, wide or held
// upright: every pin, its label and the buttons lie inside the screen and
// apart, and the selection's marker sits on the selected pin, also after the
// window turns.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Map.h"
#include "core/MapButton.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectLayout.h"
#include "support/ScreenShapes.h"
#include "world/SceneRunFixture.h"

namespace {

using testing_support::Shape;

std::string Text(glm::vec4 r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.z)) + " x " +
         std::to_string(int(r.w)) + ")";
}
bool Overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

class MapShapesTest : public scrolling_test::SceneRunTest, public ::testing::WithParamInterface<Shape> {
 protected:
  MapShapesTest() : SceneRunTest("Map") {}

  eng::SceneObject& Gui(const std::string& path) {
    eng::SceneObject* gui = nullptr;
    session_->GetEngine().GetWorld().ForEachObject([&](eng::SceneObject& o) {
      if (!gui && !o.Parent() && o.Name() == "GUI") gui = &o;
    });
    eng::SceneObject* o = gui ? gui->Find(path) : nullptr;
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // What a player must see whole, in screen pixels.
  std::vector<std::pair<std::string, glm::vec4>> Boxes() {
    std::vector<std::pair<std::string, glm::vec4>> boxes;
    for (const char* path : {"Levels/StreetPin", "Levels/StreetPin/Label", "Levels/RooftopsPin",
                             "Levels/RooftopsPin/Label", "Levels/Back", "Heading", "LevelPanel", "Hint"})
      boxes.emplace_back(path, Gui(path).Get<eng::RectLayout>()->ScreenRect());
    return boxes;
  }
  void ExpectAllInsideAndApart() {
    const auto boxes = Boxes();
    const float w = float(eng::Screen::Width()), h = float(eng::Screen::Height());
    for (const auto& [name, r] : boxes)
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= w + 0.5f && r.y + r.w <= h + 0.5f)
          << name << " " << Text(r) << " leaves the " << w << "x" << h << " screen";
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (boxes[j].first == boxes[i].first + "/Label") continue;  // a pin and its own label touch
        EXPECT_FALSE(Overlap(boxes[i].second, boxes[j].second))
            << boxes[i].first << " " << Text(boxes[i].second) << " meets " << boxes[j].first << " "
            << Text(boxes[j].second);
      }
  }
  bool Selected(const char* pin) { return Gui(std::string("Levels/") + pin).Get<game::MapButton>()->Selected(); }
  void Tap(const char* key) {
    eng::Input::PressKey(key);
    Run(1);
    eng::Input::ReleaseKey(key);
    Run(1);
  }
};

TEST_P(MapShapesTest, PinsLabelsAndButtonsLieInsideTheScreenAndTheMarkerOnTheSelectedPin) {
  options_.width = GetParam().width;
  options_.height = GetParam().height;
  Start();
  Run(3);
  ExpectAllInsideAndApart();
  EXPECT_TRUE(Selected("StreetPin"));
  Tap("Right");
  EXPECT_TRUE(Selected("RooftopsPin"));
  EXPECT_FALSE(Selected("StreetPin"));

  // The window turned: the other arrangement, the marker still on its pin.
  eng::Screen::SetSize(GetParam().height, GetParam().width);
  Run(2);
  ExpectAllInsideAndApart();
  EXPECT_TRUE(Selected("RooftopsPin"));
  EXPECT_EQ(game::Map::Instance()->SelectedLevel(), "Rooftops");
  EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapShapesTest, testing_support::ScreenShapes(), testing_support::ShapeName);

}  // namespace
