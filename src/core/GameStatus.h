#pragma once
// Where the run stands. Kept apart from the game manager so that what only
// reads the status (the HUD's pieces, the spawners, the bot) needs nothing else.
#include <cstdint>

#include "platform/scene/FieldCodec.h"

namespace game {

enum class GameStatus : int32_t {
  BeforeGameStart = 0,
  GameInProgress = 1,
  Paused = 2,
  GameOver = 3,
  LifeLost = 4,
};

}  // namespace game

template <> struct eng::EnumNames<game::GameStatus> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"BeforeGameStart", "GameInProgress", "Paused", "GameOver", "LifeLost"};
};
