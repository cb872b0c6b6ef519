#include "services/PushServiceManager.h"

#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace game {

PushServiceManager::PushServiceManager()
    : id(eng::ProjectSettings::Current().SectionValue("push", "id")),
      projectNumber(eng::ProjectSettings::Current().SectionValue("push", "projectNumber")) {}

void PushServiceManager::Bind(eng::TypeBuilder<PushServiceManager>& type) {
  NL_FIELD(type, id);
  NL_FIELD(type, projectNumber);
}

void PushServiceManager::OnCreate() {
  if (_instance && _instance.Get() != this) {
    eng::Destroy(&Object());
    return;
  }
  _instance = this;
  eng::KeepAcrossLoads(&Object());
}

}  // namespace game
