/*
 * Describes two manager classes to the type registry, pairing a string name with a pointer to each
 * listed data member or method. RegisterRunCoreTypes is the entry point: it lets the character
 * base and the GUI manager register themselves, then runs the two local helpers for the managers
 * described here. The strings are separate from the C++ identifiers, so renaming a member in its
 * class changes the pointer expression but leaves the registered name as it was.
 */
#include "game/RunCoreTypes.h"

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "platform/scene/TypeRegistry.h"
#include "player/PlayableCharacter.h"

namespace game {

namespace {

void RegisterGameManager() {
  eng::TypeRegistry::Get().Add<GameManagerCat>("GameManagerCat", [](auto& type) {
    // Data members only. The lives and shard counts that Bird reads through CurrentLives() and
    // CurrentLifeShards() are not in this list.
    type.Field("TotalLives", &GameManagerCat::TotalLives)
        .Field("LifeShards2Life", &GameManagerCat::LifeShards2Life)
        .Field("TimeScale", &GameManagerCat::TimeScale);
    type.Op("SetPointsPerSecond", &GameManagerCat::SetPointsPerSecond)
        .Op("Reset", &GameManagerCat::Reset)
        .Op("AutoIncrementScore", &GameManagerCat::AutoIncrementScore)
        .Op("AddPoints", &GameManagerCat::AddPoints)
        .Op("SetPoints", &GameManagerCat::SetPoints)
        .Op("SetLives", &GameManagerCat::SetLives)
        .Op("LoseLives", &GameManagerCat::LoseLives)
        .Op("SetTimeScale", &GameManagerCat::SetTimeScale)
        .Op("ResetTimeScale", &GameManagerCat::ResetTimeScale)
        .Op("Pause", &GameManagerCat::Pause)
        .Op("UnPause", &GameManagerCat::UnPause)
        .Op("LifeShardsToLives", &GameManagerCat::LifeShardsToLives);
  });
}

void RegisterLevelManager() {
  using L = LevelManagerCat;
  eng::TypeRegistry::Get().Add<L>("LevelManagerCat", [](auto& type) {
    // PlayableCharacters is listed, but CurrentPlayableCharacters, the list hazards search for the
    // cat, is not: it is reached from C++ alone as far as this table goes.
    type.Field("DistanceTraveled", &L::DistanceTraveled)
        .Field("StartingPosition", &L::StartingPosition)
        .Field("PlayableCharacters", &L::PlayableCharacters)
        .Field("DistanceBetweenCharacters", &L::DistanceBetweenCharacters)
        .Field("PointsPerSecond", &L::PointsPerSecond)
        .Field("RecycleBounds", &L::RecycleBounds)
        .Field("DeathBounds", &L::DeathBounds)
        .Field("Speed", &L::Speed)
        .Field("PrevSpeed", &L::PrevSpeed)
        .Field("InitialSpeed", &L::InitialSpeed)
        .Field("MaximumSpeed", &L::MaximumSpeed)
        .Field("SpeedAcceleration", &L::SpeedAcceleration)
        .Field("PrevSpeedAcceleration", &L::PrevSpeedAcceleration)
        .Field("Stopped", &L::Stopped)
        .Field("IntroFadeDuration", &L::IntroFadeDuration)
        .Field("OutroFadeDuration", &L::OutroFadeDuration)
        .Field("StartCountdown", &L::StartCountdown)
        .Field("StartText", &L::StartText)
        .Field("ControlScheme", &L::ControlScheme)
        .Field("LifeLostExplosion", &L::LifeLostExplosion);
    // KillCharacter is not among these names; the hazards call it directly on the level manager's
    // instance.
    type.Op("PrepareStart", &L::PrepareStart)
        .Op("LevelStart", &L::LevelStart)
        .Op("InstantiateCharacters", &L::InstantiateCharacters)
        .Op("ResetLevel", &L::ResetLevel)
        .Op("ManageControlScheme", &L::ManageControlScheme)
        .Op("SetSpeed", &L::SetSpeed)
        .Op("AddSpeed", &L::AddSpeed)
        .Op("GotoLevel", &L::GotoLevel)
        .Op("GameOverAction", &L::GameOverAction)
        .Op("LifeLostAction", &L::LifeLostAction)
        .Op("AllCharactersAreDead", &L::AllCharactersAreDead)
        .Op("LevelStop", &L::LevelStop)
        .Op("LevelContinue", &L::LevelContinue);
  });
}

}  // namespace

// The first two types carry their own RegisterType; the managers have theirs written above, so a
// new field or method of a manager needs a line here to be registered.
void RegisterRunCoreTypes() {
  PlayableCharacter::RegisterType();
  GUIManagerCat::RegisterType();
  RegisterGameManager();
  RegisterLevelManager();
}

}  // namespace game
