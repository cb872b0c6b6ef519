#pragma once
// A scene-data context for reading field values that name no object,
// component: every reference reads as none.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldCodec.h"

namespace testing_support {

class NoReferences : public eng::FieldContext {
 public:
  eng::SceneObject* ResolveObject(const nlohmann::json&, std::string&) override { return nullptr; }
  eng::Component* ResolveComponent(const nlohmann::json&, const eng::TypeInfo*, std::string&) override {
    return nullptr;
  }
};

}  // namespace testing_support
