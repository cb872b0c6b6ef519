#include "world/PoolableObject.h"

#include <algorithm>

#include "platform/base/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace game {

void PoolableObject::OnEnable() {
  // A missing bounds source throws here: the copy stays active with its old
  // Size and no lifetime timer.
  Size = GetBounds().Size();
  if (LifeTime > 0) CallLater("LifeTimeOver", LifeTime);
}

// An early return must not leave the lifetime timer of this activation behind.
void PoolableObject::OnDisable() { CancelAllCalls(); }

void PoolableObject::Destroy() { Object().SetActive(false); }

void PoolableObject::LifeTimeOver() {
  RecordRecycle("lifetime");
  Destroy();
}

void PoolableObject::RecordRecycle(std::string_view cause) const {
  if (!eng::Trace::Enabled()) return;
  eng::Trace::Record("recycle", {{"object", std::string_view(Name())},
                                 {"template", TemplateNameOf(Object())},
                                 {"x", GetTransform().Position().x},
                                 {"cause", cause}});
}

void PoolableObject::TriggerOnSpawnComplete() {
  // By index: a subscriber may subscribe or unsubscribe while it is called.
  for (size_t i = 0; i < OnSpawnComplete.size(); ++i) OnSpawnComplete[i].second();
}

int PoolableObject::SubscribeOnSpawnComplete(Events callback) {
  const int id = _nextSubscription++;
  OnSpawnComplete.emplace_back(id, std::move(callback));
  return id;
}

void PoolableObject::UnsubscribeOnSpawnComplete(int subscription) {
  std::erase_if(OnSpawnComplete, [&](const auto& s) { return s.first == subscription; });
}

std::string_view TemplateNameOf(const eng::SceneObject& copy) {
  const std::string_view name = copy.Name();
  if (name.ends_with(eng::kCloneSuffix)) return name.substr(0, name.size() - eng::kCloneSuffix.size());
  const size_t dash = name.find_last_of('-');
  if (dash == std::string_view::npos || dash + 1 == name.size()) return name;
  for (size_t i = dash + 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return name;
  return name.substr(0, dash);
}

void PoolableObject::Bind(eng::TypeBuilder<PoolableObject>& type) {
  NL_FIELD(type, LifeTime);
  NL_OP(type, Destroy);
  NL_OP(type, LifeTimeOver);
}

}  // namespace game
