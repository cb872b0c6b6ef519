// The game binary.
#include "app/Demo.h"
#include "game/GameTypes.h"

int main() {
  game::RegisterGameTypes();
  return app::RunDemo();
}
