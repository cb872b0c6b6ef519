#include "services/PushServiceManager.h"

#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace game {

// The type registry makes one without an engine to learn the defaults: then
// both stay empty.
PushServiceManager::PushServiceManager() {
  if (const eng::ProjectSettings* project = eng::ProjectSettings::Find()) {
    id = project->SectionValue("push", "id");
    projectNumber = project->SectionValue("push", "projectNumber");
  }
}

void PushServiceManager::Bind(eng::TypeBuilder<PushServiceManager>& type) {
  NL_FIELD(type, id);
  NL_FIELD(type, projectNumber);
}

}  // namespace game
