#pragma once
// Registers the localization's component types: the two localizers and the
// translated text and image components.
namespace game {

void RegisterLocalizationTypes();

}  // namespace game
