/*
 * Drives the screens and readouts laid over the game: distance, lives, countdown, level name,
 * pause, game over and the fader. Values are pulled from GameManagerCat and LevelManagerCat at the
 * moment of each call, so a readout stays as it was until its method is called again. Most widgets
 * are optional and tested before use, but SetPause needs PauseScreen and SetGameOverScreen needs
 * GameOverScreen to be assigned.
 */
#include "hud/GUIManagerCat.h"

#include <cmath>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/NumberFormat.h"
#include "hud/UI_Lives.h"
#include "kit/KitFade.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace game {

void GUIManagerCat::Initialize() {
  RefreshPoints();
  InitializeLives();
  if (CountdownText) SetCountdownActive(true);
}

void GUIManagerCat::InitializeLives() {
  if (uiLives && GameManagerCat::Instance()) uiLives->SetLives(GameManagerCat::Instance()->CurrentLives());
}

// A pause at game over lies over the game-over screen: the pause panel takes
// every key and pointer until it is closed, so the screen under it waits with
// its menu and its buttons off.
void GUIManagerCat::SetPause(bool state) {
  PauseScreen->SetActive(state);
  if (!GameOverScreen || !GameOverScreen->ActiveSelf()) return;
  if (auto* menu = GameOverScreen->Get<eng::FocusGroup>()) menu->SetEnabled(!state);
  auto* group = GameOverScreen->Get<eng::CanvasGroup>();
  // A screen built without a group gets one at the first pause and keeps it, so closing the pause
  // finds the same group and lets the pointer through again.
  if (!group) group = GameOverScreen->Add<eng::CanvasGroup>();
  group->blocksPointer = !state;
}

// Only the text component: the countdown object stays active, since the cat's
// immunity countdown tests whether that object is active.
void GUIManagerCat::SetCountdownActive(bool state) {
  if (CountdownText) CountdownText->SetEnabled(state);
}

void GUIManagerCat::SetCountdownText(std::string newText) {
  if (CountdownText) CountdownText->SetText(std::move(newText));
}

// The score is written on hiding as well as on showing; a screen without the named child or its
// label just goes without one.
void GUIManagerCat::SetGameOverScreen(bool state) {
  GameOverScreen->SetActive(state);
  eng::SceneObject* textObject = GameOverScreen->ChildNamed("GameOverScreenText");
  eng::TextLabel* text = textObject ? textObject->Get<eng::TextLabel>() : nullptr;
  if (text && GameManagerCat::Instance()) text->SetText(ScoreLine(GameManagerCat::Instance()->Points(), scoreFormat));
}

// Points of 2.5 give "2" and 3.5 give "4".
std::string GUIManagerCat::ScoreLine(float points, const std::string& format) {
  // To nearest, halves to the even neighbour; a score no integer holds is shown as it is.
  const std::optional<int64_t> rounded = eng::RoundedTo<int64_t>(points);
  const std::string score = rounded ? std::to_string(*rounded) : FormatTwoDecimals(points);
  // Only the first placeholder is replaced, 3 being its length. With a score of 120, "Got {0}!"
  // becomes "Got 120!", and "Score " without a placeholder becomes "Score 120".
  std::string line = format;
  if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, score);
  else line += score;
  return line;
}

// Shows the distance, not the points.
void GUIManagerCat::RefreshPoints() {
  if (DistanceText && LevelManagerCat::Instance())
    DistanceText->SetText(FormatTwoDecimals(LevelManagerCat::Instance()->DistanceTraveled));
}

void GUIManagerCat::SetLevelName(std::string name) {
  if (LevelText) LevelText->SetText(std::move(name));
}

// Fades toward opaque black for true and toward clear for false. The object is activated first,
// since it may have been left inactive.
void GUIManagerCat::FaderOn(bool state, float duration) {
  if (!Fader) return;
  Fader->Object().SetActive(true);
  StartSequence(KitFade::FadeImage(Fader, duration, eng::Color(0, 0, 0, state ? 1.0f : 0.0f), true));
}

void GUIManagerCat::OnEnable() { EventManager::StartListening("GameStart", this, &GUIManagerCat::OnGameStart); }

// Has to name the same event, object and method as OnEnable, so that the pair cancels out.
void GUIManagerCat::OnDisable() { EventManager::StopListening("GameStart", this, &GUIManagerCat::OnGameStart); }

// Does nothing, but the listener calls above and Bind name it, so it cannot be removed alone.
void GUIManagerCat::OnGameStart() {}

void GUIManagerCat::FaderTo(eng::Color newColor, float duration) {
  if (!Fader) return;
  Fader->Object().SetActive(true);
  StartSequence(KitFade::FadeImage(Fader, duration, newColor));
}

// Computed in floating point, so 4 of 9 shards show as 0.444.
void GUIManagerCat::InitializePercent() {
  GameManagerCat* state = GameManagerCat::Instance().Get();
  if (!uiLives || !state) return;
  uiLives->SetPercent(float(state->CurrentLifeShards()) / float(state->LifeShards2Life));
}

void GUIManagerCat::InitializeLivesOld() {
  GameManagerCat* state = GameManagerCat::Instance().Get();
  if (!HeartsContainer || !state) return;
  eng::SceneObject& container = *HeartsContainer;
  // The children are gathered before any is destroyed, so the index loop does not depend on the
  // container staying unchanged during removal.
  std::vector<eng::SceneObject*> oldHearts;
  for (size_t i = 0; i < container.ChildCount(); ++i) oldHearts.push_back(container.Child(i));
  for (eng::SceneObject* oldHeart : oldHearts) eng::Destroy(oldHeart);
  const float containerWidth = WidthOf(container);
  // Counts down with the loop, so the empty hearts come first: with 5 lives in total and 3 left it
  // starts at 2, making hearts 0 and 1 empty and 2 to 4 full.
  int empty = state->TotalLives - state->CurrentLives();
  for (int i = 0; i < state->TotalLives; ++i, --empty) {
    eng::SceneObject* heart = eng::Assets::Template(empty > 0 ? kHeartEmpty : kHeartFull);
    // The loop still advances both counters, so a missing template leaves a gap and the other
    // hearts keep their places.
    if (!heart) continue;
    eng::SceneObject* copy = eng::Clone(*heart, &container);
    // Hearts run leftward from half the container's width: with a container 300 wide and a heart
    // of width 1, x is 150, 75, 0 and so on.
    copy->GetTransform().SetLocalPosition({containerWidth * 0.5f + WidthOf(*copy) * -75.0f * float(i), 0, 0});
  }
}

// An object without a layout counts as 0 wide; hearts without one would all land on the same spot.
float GUIManagerCat::WidthOf(const eng::SceneObject& object) {
  const auto* layout = object.Get<eng::RectLayout>();
  return layout ? layout->Width() : 0;
}

}  // namespace game

namespace game {

void GUIManagerCat::Bind(eng::TypeBuilder<GUIManagerCat>& type) {
  NL_FIELD(type, PauseScreen);
  NL_FIELD(type, GameOverScreen);
  NL_FIELD(type, uiLives);
  NL_FIELD(type, DistanceText);
  NL_FIELD(type, LevelText);
  NL_FIELD(type, CountdownText);
  NL_FIELD(type, Fader);
  NL_FIELD(type, HeartsContainer);
  NL_OP(type, Initialize);
  NL_OP(type, InitializeLives);
  NL_OP(type, SetPause);
  NL_OP(type, SetCountdownActive);
  NL_OP(type, SetCountdownText);
  NL_OP(type, SetGameOverScreen);
  NL_OP(type, RefreshPoints);
  NL_OP(type, SetLevelName);
  NL_OP(type, OnGameStart);
  NL_OP(type, InitializePercent);
  NL_OP(type, InitializeLivesOld);
}

}  // namespace game
