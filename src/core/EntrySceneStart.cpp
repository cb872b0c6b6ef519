/*
 * Leaves for the next scene from OnStart; Bind is empty, exposing no fields.
 */
#include "core/EntrySceneStart.h"

#include "platform/scene/Scenes.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void EntrySceneStart::OnStart() { eng::Scenes::Load(1); }

void EntrySceneStart::Bind(eng::TypeBuilder<EntrySceneStart>&) {}

}  // namespace game
