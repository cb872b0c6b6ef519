#pragma once
// The game's version, from the build's project version (the one place it is set).
namespace app {
const char* Version();
}  // namespace app
