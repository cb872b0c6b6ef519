#pragma once
// What every fuzz target shares: a quiet log and one engine with the shipped
// assets and every component type registered.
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

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A failure the fuzzer must report: a broken promise of a reader.
[[noreturn]] inline void Broken(const char* what) {
  __builtin_trap();
  (void)what;
}

// One engine for the whole run, with every type, the shipped assets and the
// project's settings, and no log on the terminal. The modules' static calls
// reach the running engine, so every target makes it first. It is never
// destroyed: at exit the engine's statics may already be gone.
inline eng::Engine& SharedEngine() {
  static eng::Engine* engine = [] {
    eng::Log::SetTerminalEnabled(false);
    app::RegisterAllTypes();
    eng::EngineConfig config;
    const char* assets = std::getenv("NL_ASSETS");
    config.assetsDir = assets ? assets : NL_ASSET_DIR;
    config.loadProjectSettings = true;
    return new eng::Engine(config);
  }();
  return *engine;
}

// For the targets that only read: the same engine, whose services they reach.
inline void Quiet() { (void)SharedEngine(); }

}  // namespace fuzz
