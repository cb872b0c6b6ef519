#pragma once
// Carried by every pooled copy: measures the copy's size when it is enabled,
// returns it to its pool (by deactivating it) after LifeTime seconds if that
// is above 0, and tells subscribers when a spawner has finished placing it.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "world/ObjectBounds.h"

namespace game {

class PoolableObject : public ObjectBounds {
 public:
  using Events = std::function<void()>;

  float LifeTime = 0;  // seconds; 0 or less: no lifetime

  // Returns the copy to its pool: it is deactivated, never destroyed.
  virtual void Destroy();
  // No each-frame hook of its own: variants override OnUpdate, and plain
  // copies cost the frame loop nothing.
  void OnEnable() override;
  void OnDisable() override;

  // The end of the lifetime: a "recycle" record, then Destroy.
  void LifeTimeOver();
  // A "recycle" trace record of this copy, with the reason it went back.
  void RecordRecycle(std::string_view cause) const;

  // Raises OnSpawnComplete if anything listens; spawners call it once they
  // have placed the copy.
  void TriggerOnSpawnComplete();
  // Subscribers of OnSpawnComplete; the number returned unsubscribes.
  int SubscribeOnSpawnComplete(Events callback);
  void UnsubscribeOnSpawnComplete(int subscription);
  size_t OnSpawnCompleteCount() const { return OnSpawnComplete.size(); }

  static void Bind(eng::TypeBuilder<PoolableObject>& type);

 private:
  std::vector<std::pair<int, Events>> OnSpawnComplete;
  int _nextSubscription = 1;
};

// The template a copy was made from: its name without the pool's "-N"
// suffix or a clone's " (copy)" (a view into the copy's name).
std::string_view TemplateNameOf(const eng::SceneObject& copy);

}  // namespace game
