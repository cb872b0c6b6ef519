/*
 * Adds the audio source to the type registry, with Bind describing its fields and operations.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void RegisterAudioTypes() {
  auto& types = TypeRegistry::Get();
  types.Add<AudioSource>("AudioSource", &AudioSource::Bind);
}

}  // namespace eng
