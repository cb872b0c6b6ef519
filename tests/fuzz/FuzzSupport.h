#pragma once
// What every fuzz target shares: a quiet log, the shipped assets, and an
// engine with every component type registered for the targets that build
// objects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/scene/ProjectSettings.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A failure the fuzzer must report: a broken promise of a reader.
[[noreturn]] inline void Broken(const char* what) {
  __builtin_trap();
  (void)what;
}

// Once per process: no log on the terminal, the shipped assets, the types.
inline void Quiet() {
  static bool done = [] {
    eng::Log::SetTerminalEnabled(false);
    const char* assets = std::getenv("NL_ASSETS");
    eng::Assets::SetRoot(assets ? assets : NL_ASSET_DIR);
    return true;
  }();
  (void)done;
}

// One engine for the whole run, with every type and the project's settings.
// It is never destroyed: at exit the engine's statics may already be gone.
inline eng::Engine& SharedEngine() {
  Quiet();
  static eng::Engine* engine = [] {
    app::RegisterAllTypes();
    eng::ProjectSettings::Load();
    return new eng::Engine();
  }();
  return *engine;
}

}  // namespace fuzz
