#pragma once
// Registers the audio source component and the asset loader of sounds ("audio").
// Safe to call more than once.
namespace eng {
void RegisterAudioTypes();
}  // namespace eng
