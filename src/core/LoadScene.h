#pragma once
// A button handler: Load("Name") opens that scene through the loading scene.
#include <string>

#include "platform/scene/Component.h"

namespace game {

class LoadScene : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<LoadScene>& type);
  void Load(std::string Scene);
};

}  // namespace game
