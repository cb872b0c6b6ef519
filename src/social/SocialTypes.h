#pragma once

namespace game {

// The consent, rating and sharing components.
void RegisterSocialTypes();

}  // namespace game
