// Pointer events from the mouse and several touches: who gets down, up, enter, exit and click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/PointerBindings.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

// Drives the pointer router with mouse and touch positions in pixels and compares the events heard
// with an exact expected order. Zones, click listeners and bindings write to one list, g_heard.
// Heard runs a frame, hands the list over and empties it, so a comparison covers only what came
// since the last one. The fixture's canvas is 1280x720 at scale 1, which lets layout units and
// pixels be used alike.
std::vector<std::string> g_heard;

// A touch zone of the test: records every pointer event with its object and pointer.
class Zone : public Component, public PointerHandler {
 public:
  void OnPointerDown(int id) override { Note("down", id); }
  void OnPointerUp(int id) override { Note("up", id); }
  void OnPointerEnter(int id) override { Note("enter", id); }
  void OnPointerExit(int id) override { Note("exit", id); }
  void OnPointerClick(int id) override { Note("click", id); }
  // The target of bindings: it shows which operation call arrived and with what argument.
  void Ping(std::string what) { g_heard.push_back(Name() + " ping " + what); }

 private:
  void Note(const char* what, int id) { g_heard.push_back(Name() + " " + what + " " + std::to_string(id)); }
};

struct Registration {
  Registration() { TypeRegistry::Get().Add<Zone>("TestPointerZone", [](auto& b) { b.Op("Ping", &Zone::Ping); }); }
} g_registration;

class PointerRouterTest : public testing_support::PresentationTest {
 protected:
  PointerRouterTest() {
    // The list is global, so events left by an earlier test would otherwise show up here.
    g_heard.clear();
    canvas = MakeCanvas();  // 1280x720 at scale 1
  }
  // A zone: an image with a handler, centred at (x, y) pixels from the top left.
  SceneObject* MakeZone(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    RectLayout* r = MakeElement(name, parent, {w, h});
    // Anchored to the top left corner. Layout y grows upwards, hence the minus sign: a zone at
    // (200, 200) gets the position (200, -200).
    r->anchorMin = r->anchorMax = {0, 1};
    r->position = {x, -y};
    r->Object().Add<UiImage>();
    r->Object().Add<Zone>();
    return &r->Object();
  }
  PointerRouter& router() { return PointerRouter::Get(); }
  std::vector<std::string> Heard() {
    // The frame comes first so that events found only while a frame runs, such as an element
    // moving under a resting mouse, are in the list too.
    Frame();
    auto out = g_heard;
    g_heard.clear();
    return out;
  }
  using Events = std::vector<std::string>;
  Canvas* canvas;
};

TEST_F(PointerRouterTest, TheMouseEntersPressesClicksAndLeaves) {
  MakeZone("A", &canvas->Object(), 200, 200, 100, 100);
  router().Move(PointerHandler::kMouse, {200, 200});
  EXPECT_EQ(Heard(), (Events{"A enter -1"}));
  // A reaches from 150 to 250 both ways, so press and release are at different points but both
  // inside, which is enough for a click.
  router().Down(PointerHandler::kMouse, {210, 190});
  router().Up(PointerHandler::kMouse, {190, 210});
  // No second enter, as the mouse was already on A, and no exit, as it stays there after the
  // release.
  EXPECT_EQ(Heard(), (Events{"A down -1", "A up -1", "A click -1"}));
  router().Move(PointerHandler::kMouse, {600, 600});
  EXPECT_EQ(Heard(), (Events{"A exit -1"}));
}

TEST_F(PointerRouterTest, UpGoesToTheElementThatTookTheDownWhereverItIsReleased) {
  MakeZone("A", &canvas->Object(), 200, 200, 100, 100);
  MakeZone("B", &canvas->Object(), 600, 200, 100, 100);
  router().Down(0, {200, 200});
  // A touch has no hover before it lands, so the down brings the enter with it.
  EXPECT_EQ(Heard(), (Events{"A enter 0", "A down 0"}));
  router().Move(0, {600, 200});  // the finger slides onto B
  EXPECT_EQ(Heard(), (Events{"A exit 0", "B enter 0"}));
  router().Up(0, {600, 200});  // released over B: A hears the up, nobody a click
  // A lifted finger is no longer over anything, so B is left as well.
  EXPECT_EQ(Heard(), (Events{"A up 0", "B exit 0"}));
  router().Down(1, {900, 600});  // on nothing
  // This press was taken by no element, so releasing it over A tells A nothing.
  router().Up(1, {200, 200});
  EXPECT_EQ(Heard(), (Events{}));
}

TEST_F(PointerRouterTest, ACancelledPointerIsLetGoWithoutAClick) {
  MakeZone("A", &canvas->Object(), 200, 200, 100, 100);
  router().Down(0, {200, 200});
  router().Down(PointerHandler::kMouse, {200, 200});
  Heard();
  router().Cancel(0);  // the window lost focus under a held finger and a held mouse button
  router().Cancel(PointerHandler::kMouse);
  // The cancelled touch also leaves A, while the mouse only lets go of its button and stays over
  // it.
  EXPECT_EQ(Heard(), (Events{"A up 0", "A exit 0", "A up -1"}));
  EXPECT_EQ(router().DownCount(), 0);
}

TEST_F(PointerRouterTest, SeveralTouchesAtOnceEachGoToTheirOwnElement) {
  MakeZone("Jump", &canvas->Object(), 1000, 500, 300, 300);
  MakeZone("Shield", &canvas->Object(), 200, 500, 200, 200);
  router().Down(0, {1000, 500});
  router().Down(1, {200, 500});
  EXPECT_EQ(Heard(), (Events{"Jump enter 0", "Jump down 0", "Shield enter 1", "Shield down 1"}));
  EXPECT_EQ(router().DownCount(), 2);
  // Shield reaches from 100 to 300 across and 400 to 600 down, so this release is still inside and
  // clicks. The other finger's press is not touched by it.
  router().Up(1, {250, 450});
  EXPECT_EQ(Heard(), (Events{"Shield up 1", "Shield click 1", "Shield exit 1"}));
  EXPECT_TRUE(router().IsDown(0));
  // Far outside Jump, so the up comes without a click.
  router().Up(0, {10, 10});
  EXPECT_EQ(Heard(), (Events{"Jump up 0", "Jump exit 0"}));
  EXPECT_EQ(router().DownCount(), 0);
}

TEST_F(PointerRouterTest, TheTopMostElementTakesThePointerAndItsParentHandlesAChildWithoutHandler) {
  // Three layers share the centre (400, 400): Below, then Button, then the label added next.
  SceneObject* below = MakeZone("Below", &canvas->Object(), 400, 400, 300, 300);
  SceneObject* button = MakeZone("Button", &canvas->Object(), 400, 400, 200, 100);
  // A label-like child of the button, drawn on top of it, with no handler of its own.
  RectLayout* label = MakeElement("Label", button, {50, 50});
  label->Object().Add<UiImage>();
  router().Down(0, {400, 400});
  router().Up(0, {400, 400});
  // The label is hit first, but Button hears the events in its place, and Below hears none.
  EXPECT_EQ(Heard(), (Events{"Button enter 0", "Button down 0", "Button up 0", "Button click 0", "Button exit 0"}));

  // An image that takes no pointers lets them through; so does a group that passes them.
  label->Object().Get<UiImage>()->raycastTarget = false;
  button->Add<CanvasGroup>()->blocksPointer = false;
  router().Down(0, {400, 400});
  EXPECT_EQ(Heard(), (Events{"Below enter 0", "Below down 0"}));
  router().Up(0, {400, 400});
  // Throws away the events of the release so that the next check starts from an empty list.
  Heard();

  // A plain image on top hides what is below from pointers.
  RectLayout* cover = MakeElement("Cover", &canvas->Object(), {1280, 720});
  // Added last, it lies over the zones. Neither it nor the canvas above it has a handler, so the
  // press ends here and does not fall through to Below.
  cover->Object().Add<UiImage>();
  router().Down(0, {400, 400});
  EXPECT_EQ(Heard(), (Events{}));
  (void)below;
}

TEST_F(PointerRouterTest, InactiveOrDisabledElementsTakeNothing) {
  SceneObject* a = MakeZone("A", &canvas->Object(), 200, 200, 100, 100);
  a->SetActive(false);
  router().Down(0, {200, 200});
  router().Up(0, {200, 200});
  EXPECT_EQ(Heard(), (Events{}));
  a->SetActive(true);
  // The object is active again, but now its handler and its image are both switched off.
  a->Get<Zone>()->SetEnabled(false);
  a->Get<UiImage>()->SetEnabled(false);
  router().Down(0, {200, 200});
  EXPECT_EQ(Heard(), (Events{}));
}

TEST_F(PointerRouterTest, AnElementMovingUnderTheRestingMouseIsEnteredAndLeft) {
  SceneObject* a = MakeZone("A", &canvas->Object(), 200, 200, 100, 100);
  router().Move(PointerHandler::kMouse, {600, 600});
  Heard();
  // No pointer call follows: the mouse still rests at (600, 600), and the frame run by Heard
  // notices that A is now under it.
  a->Get<RectLayout>()->position = {600, -600};
  EXPECT_EQ(Heard(), (Events{"A enter -1"}));
  router().Leave(PointerHandler::kMouse);
  EXPECT_EQ(Heard(), (Events{"A exit -1"}));
}

TEST_F(PointerRouterTest, ButtonsClickListenersFromCodeThenBindingsFromSceneData) {
  // It has no layout or image, so the pointer cannot hit it; only the binding reaches it.
  SceneObject* target = CreateObject("Target");
  target->Add<Zone>();
  RectLayout* r = MakeElement("Play", &canvas->Object(), {200, 100});
  r->Object().Add<UiImage>();
  UiButton* button = r->Object().Add<UiButton>();
  button->AddClickListener([] { g_heard.push_back("listener"); });
  // A binding holds the object, the name of a registered operation and the argument to pass.
  button->onClick.push_back({target, "Ping", OpArg("clicked")});
  // The element was given no position and sits in the middle of the canvas, at (640, 360).
  router().Down(PointerHandler::kMouse, {640, 360});
  router().Up(PointerHandler::kMouse, {640, 360});
  EXPECT_EQ(Heard(), (Events{"listener", "Target ping clicked"}));

  // Silences the listener and the binding alike.
  button->interactable = false;
  router().Down(PointerHandler::kMouse, {640, 360});
  router().Up(PointerHandler::kMouse, {640, 360});
  EXPECT_EQ(Heard(), (Events{}));
}

TEST_F(PointerRouterTest, PointerBindingsCallOperationsOnEnterAndExit) {
  SceneObject* target = CreateObject("Target");
  target->Add<Zone>();
  RectLayout* r = MakeElement("Hover", &canvas->Object(), {200, 100});
  r->Object().Add<UiImage>();
  auto* bindings = r->Object().Add<PointerBindings>();
  bindings->onEnter.push_back({target, "Ping", OpArg("in")});
  bindings->onExit.push_back({target, "Ping", OpArg("out")});
  bindings->onDown.push_back({target, "Ping", OpArg("down")});
  router().Move(PointerHandler::kMouse, {640, 360});
  router().Down(PointerHandler::kMouse, {640, 360});
  // The button is still held here, and the exit is reported all the same.
  router().Move(PointerHandler::kMouse, {10, 10});
  EXPECT_EQ(Heard(), (Events{"Target ping in", "Target ping down", "Target ping out"}));

  // The binding keeps referring to the destroyed object; entering again logs an error text instead
  // of calling it.
  Destroy(target);
  Frame();
  router().Move(PointerHandler::kMouse, {640, 360});
  Heard();
  EXPECT_TRUE(testing_support::Mentions(log, "on an object that is gone"));
}

TEST_F(PointerRouterTest, AButtonIsTintedWhilePressed) {
  RectLayout* r = MakeElement("Play", &canvas->Object(), {200, 100});
  r->Object().Add<UiImage>();
  UiButton* button = r->Object().Add<UiButton>();
  router().Down(0, {640, 360});
  Frame();
  // The button's image is the first thing drawn; at(0) throws if the frame drew nothing.
  EXPECT_EQ(backend.Drawing().LastFrame().commands.at(0).tint.r, button->pressedTint.r);
  router().Up(0, {640, 360});
  Frame();
  // Released, the image is drawn with full red again.
  EXPECT_EQ(backend.Drawing().LastFrame().commands.at(0).tint.r, 1);
}

}  // namespace
