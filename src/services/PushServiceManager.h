#pragma once
// Holds the two identifiers under which the game would register with a
// push-notification service; nothing reads them yet. A persistent singleton:
// the first copy becomes `instance` and survives scene loads, later copies
// remove their objects at the end of the frame. Both fields are scene values
// that default to the "push" section of the project settings, and may stay empty.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class PushServiceManager : public eng::Singleton<PushServiceManager, eng::SingletonRule::FirstKept> {
 public:
  PushServiceManager();

  std::string id;
  std::string projectNumber;



  static void Bind(eng::TypeBuilder<PushServiceManager>& type);

 private:
};

}  // namespace game
