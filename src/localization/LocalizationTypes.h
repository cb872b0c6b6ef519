#pragma once

namespace game {

// The localizers and the translated text and image components.
void RegisterLocalizationTypes();

}  // namespace game
