#include "core/LevelManagerCat.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/EventManager.h"
#include "core/GameManagerCat.h"
#include "core/LoadingSceneManager.h"
#include "core/MenuText.h"
#include "hud/GUIManagerCat.h"
#include "kit/PlayableCharacter.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"

namespace game {

// The scene's name as the player reads it: "level." and the name in lower case.
std::string LevelManagerCat::LevelName(const std::string& scene) {
  std::string key = "level.";
  for (char c : scene) key += char(std::tolower(static_cast<unsigned char>(c)));
  return MenuText(key, scene);
}

using Status = GameStatus;

namespace {

GameManagerCat& Game() { return *GameManagerCat::Instance(); }
GUIManagerCat* Gui() { return GUIManagerCat::Instance().Get(); }

}  // namespace

void LevelManagerCat::OnStart() {
  DistanceTraveled = 0;
  Speed = InitialSpeed;
  InstantiateCharacters();
  ManageControlScheme();
  _savedPoints = Game().Points();
  Game().SetStatus(Status::BeforeGameStart);
  Game().SetPointsPerSecond(PointsPerSecond);
  if (GUIManagerCat* gui = Gui()) {
    gui->SetLevelName(LevelName(eng::Scenes::ActiveName()));
    gui->FaderOn(false, IntroFadeDuration);
  }
  PrepareStart();
}

void LevelManagerCat::OnUpdate() {
  const float frameTime = eng::Time::Delta();
  _savedPoints = Game().Points();
  DistanceTraveled += Speed * frameTime * 0.02f;
  Game().SetPoints(DistanceTraveled);
  // No clamp: the last step may carry the speed a little past the maximum.
  if (Speed < MaximumSpeed) Speed += SpeedAcceleration * frameTime;
  _runningTime += frameTime;
}

// ---- characters ----

void LevelManagerCat::InstantiateCharacters() {
  CurrentPlayableCharacters = {};
  const eng::Vec3 start = StartingPosition->GetTransform().Position();
  for (size_t i = 0; i < PlayableCharacters.size(); ++i) {
    const eng::SceneObject& original = PlayableCharacters[i]->Object();
    const eng::Vec3 position(start.x + DistanceBetweenCharacters * float(i), start.y, 0);
    eng::SceneObject* clone = eng::Clone(original, position, original.GetTransform().Rotation());
    auto* character = clone ? clone->Get<PlayableCharacter>() : nullptr;
    if (!character) continue;
    character->SetInitialPosition(position);
    CurrentPlayableCharacters.push_back(character);
  }
  EventManager::TriggerEvent("PlayableCharactersInstantiated");
}

void LevelManagerCat::ManageControlScheme() {
  const char* path = nullptr;
  if (ControlScheme == Controls::SingleButton) path = "Canvas/MainActionButton";
  if (ControlScheme == Controls::LeftRight) path = "Canvas/LeftRight";
  GUIManagerCat* gui = Gui();
  if (!path || !gui) return;
  if (eng::SceneObject* controls = gui->Object().Find(path)) controls->SetActive(true);
}

// ---- start ----

void LevelManagerCat::PrepareStart() {
  if (StartCountdown <= 0) {
    // A restart comes from LifeLost, and the start acts from BeforeGameStart only.
    if (Game().Status() != Status::BeforeGameStart) Game().SetStatus(Status::BeforeGameStart);
    LevelStart();
    return;
  }
  Game().SetStatus(Status::BeforeGameStart);
  StopStartCountdown();
  _startCountdown = StartSequence(PrepareStartCountdown());
}

// A death during the countdown ends it: the run waits for the continue
// button, not for a start with no cat.
void LevelManagerCat::StopStartCountdown() {
  if (!_startCountdown) return;
  StopSequence(_startCountdown);
  _startCountdown = {};
  if (GUIManagerCat* gui = Gui()) gui->SetCountdownActive(false);
}

eng::Sequence LevelManagerCat::PrepareStartCountdown() {
  int counter = StartCountdown;
  if (GUIManagerCat* gui = Gui()) gui->SetCountdownActive(true);
  while (counter > 0) {
    GUIManagerCat* gui = Gui();
    if (gui && gui->CountdownText) gui->SetCountdownText(std::to_string(counter));
    counter -= 1;
    co_await eng::Wait(1);
  }
  if (!StartText.empty()) {
    if (GUIManagerCat* gui = Gui()) gui->SetCountdownText(StartText);
    co_await eng::Wait(1);
  }
  if (GUIManagerCat* gui = Gui()) gui->SetCountdownActive(false);
  _startCountdown = {};
  LevelStart();
}

// Only a start that waited for it begins the run: a countdown or a call that
// comes after a death (LifeLost, GameOver) or during a pause does nothing.
void LevelManagerCat::LevelStart() {
  if (Game().Status() != Status::BeforeGameStart) return;
  Game().SetStatus(Status::GameInProgress);
  Game().AutoIncrementScore(true);
  EventManager::TriggerEvent("GameStart");
  if (Stopped) LevelContinue();
}

void LevelManagerCat::ResetLevel() {
  eng::Log::Info("reset level", &Object());
  InstantiateCharacters();
  PrepareStart();
}

// ---- speed ----

void LevelManagerCat::SetSpeed(float newSpeed) { Speed = newSpeed; }

void LevelManagerCat::AddSpeed(float speedAdded) { Speed += speedAdded; }

void LevelManagerCat::TemporarilyMultiplySpeed(float factor, float duration) {
  StartSequence(TemporarilyMultiplySpeedCoroutine(factor, duration));
}

eng::Sequence LevelManagerCat::TemporarilyMultiplySpeedCoroutine(float factor, float duration) {
  const float saved = Speed;
  Speed = Speed * factor;
  co_await eng::Wait(duration);
  // Whatever happened meanwhile: acceleration during the effect is discarded,
  // and a level stopped meanwhile moves again at the saved speed.
  Speed = saved;
}

// Stopped already (a death during the restart countdown), the speed saved at
// the first stop is kept: saving the standing 0 would halt the street for good.
void LevelManagerCat::LevelStop() {
  if (!Stopped) {
    PrevSpeed = Speed;
    PrevSpeedAcceleration = SpeedAcceleration;
  }
  Speed = 0;
  SpeedAcceleration = 0;
  Stopped = true;
}

void LevelManagerCat::LevelContinue() {
  Speed = PrevSpeed;
  SpeedAcceleration = PrevSpeedAcceleration;
  Stopped = false;
}

// ---- zones ----

bool LevelManagerCat::CheckRecycleCondition(const eng::Bounds& objectBounds, float destroyDistance) {
  _tmpRecycleBounds = RecycleBounds;
  _tmpRecycleBounds.Expand(destroyDistance);
  return !objectBounds.Overlaps(_tmpRecycleBounds);
}

bool LevelManagerCat::CheckDeathCondition(const eng::Bounds& objectBounds) {
  return !objectBounds.Overlaps(DeathBounds);
}

// ---- scene change ----

void LevelManagerCat::GotoLevel(std::string levelName) {
  if (GUIManagerCat* gui = Gui()) gui->FaderOn(true, OutroFadeDuration);
  StartSequence(GotoLevelCo(std::move(levelName)));
}

eng::Sequence LevelManagerCat::GotoLevelCo(std::string levelName) {
  // Paused, the fade would never end: leave at once.
  if (eng::Time::Scale() > 0) co_await eng::Wait(OutroFadeDuration);
  Game().UnPause();
  LoadingSceneManager::LoadScene(levelName.empty() ? std::string("StartScreen") : levelName);
}

void LevelManagerCat::GameOverAction() {
  for (auto& subscriber : onLevelLost) subscriber();
  Game().UnPause();
  GotoLevel(eng::Scenes::ActiveName());
}

void LevelManagerCat::LifeLostAction() {
  if (!onLifeLost.empty()) {
    eng::Log::Info("lifelost", &Object());
    for (auto& subscriber : onLifeLost) subscriber();
  }
  ResetLevel();
}

// ---- death ----

void LevelManagerCat::KillCharacter(PlayableCharacter* player) { StartSequence(KillCharacterCo(player)); }

eng::Sequence LevelManagerCat::KillCharacterCo(eng::Ref<PlayableCharacter> player) {
  // Runs at once, inside the caller's contact: a repeated hit finds the
  // character gone from the list and ends here.
  if (RemoveFromCurrentCharacters(player)) {
    if (player) player->Die();
    if (CurrentPlayableCharacters.empty()) AllCharactersAreDead();
  }
  co_await eng::NextFrame();
}

bool LevelManagerCat::RemoveFromCurrentCharacters(const eng::Ref<PlayableCharacter>& player) {
  // By handle: a character destroyed meanwhile still matches its own entry only.
  auto& list = CurrentPlayableCharacters;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.Id() == player.Id(); });
  if (player.Id().generation == 0 || it == list.end()) return false;
  list.erase(it);
  return true;
}

void LevelManagerCat::AllCharactersAreDead() {
  eng::Log::Info(std::string(" Status is :") + GameManagerCat::StatusName(Game().Status()), &Object());
  LevelStop();
  StopStartCountdown();
  PlaceLifeLostExplosion();
  Game().SetStatus(Status::LifeLost);
  EventManager::TriggerEvent("LifeLost");
  Game().SetPoints(_savedPoints);
  Game().LoseLives(1);
  if (Game().CurrentLives() > 0) return;
  if (GUIManagerCat* gui = Gui()) {
    gui->scoreFormat = MenuText("gameover.score", GUIManagerCat::kScoreFormat);
    gui->SetGameOverScreen(true);
  }
  Game().SetStatus(Status::GameOver);
  EventManager::TriggerEvent("GameOver");
}

void LevelManagerCat::PlaceLifeLostExplosion() {
  if (!LifeLostExplosion) return;
  // Without a main camera the effect goes to the origin rather than ending the death.
  eng::Vec3 at(0, 0, 0);
  if (eng::SceneObject* camera = eng::FindByTag("MainCamera")) at = camera->GetTransform().Position();
  const eng::SceneObject& effect = *LifeLostExplosion;
  eng::Clone(effect, eng::Vec3(at.x, at.y, 0), effect.GetTransform().Rotation());
}

void LevelManagerCat::Bind(eng::TypeBuilder<LevelManagerCat>& type) {
  NL_FIELD(type, DistanceTraveled);
  NL_FIELD(type, StartingPosition);
  NL_FIELD(type, PlayableCharacters);
  NL_FIELD(type, DistanceBetweenCharacters);
  NL_FIELD(type, PointsPerSecond);
  NL_FIELD(type, RecycleBounds);
  NL_FIELD(type, DeathBounds);
  NL_FIELD(type, Speed);
  NL_FIELD(type, PrevSpeed);
  NL_FIELD(type, InitialSpeed);
  NL_FIELD(type, MaximumSpeed);
  NL_FIELD(type, SpeedAcceleration);
  NL_FIELD(type, PrevSpeedAcceleration);
  NL_FIELD(type, Stopped);
  NL_FIELD(type, IntroFadeDuration);
  NL_FIELD(type, OutroFadeDuration);
  NL_FIELD(type, StartCountdown);
  NL_FIELD(type, StartText);
  NL_FIELD(type, ControlScheme);
  NL_FIELD(type, LifeLostExplosion);
  NL_OP(type, PrepareStart);
  NL_OP(type, LevelStart);
  NL_OP(type, InstantiateCharacters);
  NL_OP(type, ResetLevel);
  NL_OP(type, ManageControlScheme);
  NL_OP(type, SetSpeed);
  NL_OP(type, AddSpeed);
  NL_OP(type, GotoLevel);
  NL_OP(type, GameOverAction);
  NL_OP(type, LifeLostAction);
  NL_OP(type, AllCharactersAreDead);
  NL_OP(type, LevelStop);
  NL_OP(type, LevelContinue);
}

}  // namespace game
