/*
 * Turns a pooled copy into a placed, active one, and measures and records the result for the
 * trace. Spawn passes its gates, asks the pool for a copy, sets scale, position and rotation, and
 * activates the copy last. GapBetween and RecordSpawn are separate steps for variants, which know
 * the copy placed before.
 */
#include "world/Spawner.h"

#include <stdexcept>
#include <string>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "world/ObjectPooler.h"
#include "world/PoolableObject.h"

namespace game {

void Spawner::OnCreate() {
  FetchPool();
  // InitialDelay counts from this moment, not from the start of the run.
  _startTime = eng::Time::Now();
}

void Spawner::FetchPool() { _objectPooler = Get<ObjectPooler>(); }

bool Spawner::GameInProgress() const {
  GameManagerCat* game = GameManagerCat::Instance().Get();
  return game && game->Status() == GameStatus::GameInProgress;
}

void Spawner::NotPoolable() const {
  throw std::runtime_error(Name() + " is trying to spawn objects that don't have a PoolableObject component.");
}

// The gates come before the pool request, so a shut gate neither takes nor creates a copy. Callers
// must expect nullptr as an ordinary result.
eng::SceneObject* Spawner::Spawn(eng::Vec3 position, bool triggerObjectActivation) {
  if (OnlySpawnWhileGameInProgress && !GameInProgress()) return nullptr;
  if (eng::Time::Now() - _startTime < InitialDelay) return nullptr;
  if (!Spawning) return nullptr;

  ObjectPooler* pool = _objectPooler.Get();
  if (!pool) {
    // Spawn may be called again and again, so the missing pool is reported once per spawner.
    if (!_warnedNoPool)
      eng::Log::Warning("The spawner " + Name() + " has no ObjectPooler on its object; nothing is spawned.", &Object());
    _warnedNoPool = true;
    return nullptr;
  }
  eng::SceneObject* copy = pool->GetPooledGameObject();
  if (!copy) return nullptr;

  eng::Transform& t = copy->GetTransform();
  // One factor drawn from the x range serves all axes here; the y and z ranges are ignored.
  // Otherwise each axis gets its own draw, which can change the copy's proportions.
  if (PreserveRatio) {
    const float factor = eng::Random::Range(MinimumSize.x, MaximumSize.x);
    t.SetLocalScale({factor, factor, factor});
  } else {
    const float x = eng::Random::Range(MinimumSize.x, MaximumSize.x);
    const float y = eng::Random::Range(MinimumSize.y, MaximumSize.y);
    const float z = eng::Random::Range(MinimumSize.z, MaximumSize.z);
    t.SetLocalScale({x, y, z});
  }

  PoolableObject* poolable = copy->Get<PoolableObject>();
  if (!poolable) NotPoolable();

  t.SetPosition(position);
  const float ax = eng::Random::Range(MinimumRotation.x, MaximumRotation.x);
  const float ay = eng::Random::Range(MinimumRotation.y, MaximumRotation.y);
  const float az = eng::Random::Range(MinimumRotation.z, MaximumRotation.z);
  t.SetEulerAngles({ax, ay, az});

  // Activation has to follow scale, position and rotation: PoolableObject measures its Size in
  // OnEnable, and RepositionOnStart2D casts its ray from the position it finds there. Subscribers
  // are told afterwards, when Size is already up to date.
  copy->SetActive(true);
  if (triggerObjectActivation) poolable->TriggerOnSpawnComplete();
  return copy;
}

// A previous copy at x 10 with width 4 ends at 12, and a new one at x 15 with width 2 begins at
// 14, so the gap is 2. Overlap gives a negative gap. A pool can hand out the same copy again,
// which then has no neighbour to measure against. A copy without PoolableObject counts as having
// no width.
std::optional<float> Spawner::GapBetween(const eng::SceneObject* previous, const eng::SceneObject& copy) {
  if (!previous || previous == &copy || !previous->ActiveInScene()) return std::nullopt;
  const PoolableObject* a = previous->Get<PoolableObject>();
  const PoolableObject* b = copy.Get<PoolableObject>();
  const float previousRight = previous->GetTransform().Position().x + (a ? a->Size.x * 0.5f : 0.0f);
  const float copyLeft = copy.GetTransform().Position().x - (b ? b->Size.x * 0.5f : 0.0f);
  return copyLeft - previousRight;
}

void Spawner::RecordSpawn(const eng::SceneObject& copy, std::optional<float> gap, bool chained) const {
  if (!eng::Trace::Enabled()) return;
  const PoolableObject* poolable = copy.Get<PoolableObject>();
  const eng::Vec3 p = copy.GetTransform().Position();
  const LevelManagerCat* level = LevelManagerCat::Instance().Get();
  const std::string_view spawner = Name(), object = copy.Name(), original = TemplateNameOf(copy);
  const float width = poolable ? poolable->Size.x : 0.0f, speed = level ? level->Speed : 0.0f;
  // The gap key is left out when there is no neighbour, so that it can't be mistaken for a gap of
  // 0.
  if (gap)
    eng::Trace::Record("spawn", {{"spawner", spawner}, {"template", original}, {"object", object},
                                 {"x", p.x}, {"y", p.y}, {"width", width}, {"speed", speed},
                                 {"gap", *gap}, {"chained", chained}});
  else
    eng::Trace::Record("spawn", {{"spawner", spawner}, {"template", original}, {"object", object},
                                 {"x", p.x}, {"y", p.y}, {"width", width}, {"speed", speed},
                                 {"chained", chained}});
}

void Spawner::Bind(eng::TypeBuilder<Spawner>& type) {
  NL_FIELD(type, MinimumSize);
  NL_FIELD(type, MaximumSize);
  NL_FIELD(type, PreserveRatio);
  NL_FIELD(type, MinimumRotation);
  NL_FIELD(type, MaximumRotation);
  NL_FIELD(type, Spawning);
  NL_FIELD(type, OnlySpawnWhileGameInProgress);
  NL_FIELD(type, InitialDelay);
}

}  // namespace game
