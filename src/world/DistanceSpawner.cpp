#include "world/DistanceSpawner.h"

#include <algorithm>
#include <optional>

#include "core/LevelManagerCat.h"
#include "platform/base/Random.h"
#include "platform/scene/SceneObject.h"
#include "world/MovingObject.h"
#include "world/ObjectPooler.h"
#include "world/PoolableObject.h"

namespace game {

void DistanceSpawner::OnStart() { FetchPool(); }

void DistanceSpawner::OnUpdate() {
  float t = 0;
  if (const LevelManagerCat* level = LevelManagerCat::Instance().Get())
    if (level->MaximumSpeed != level->InitialSpeed)
      t = std::clamp((level->Speed - level->InitialSpeed) / (level->MaximumSpeed - level->InitialSpeed), 0.0f, 1.0f);
  _minimumGap.x = MinimumGapInitial.x + (MinimumGapFinal.x - MinimumGapInitial.x) * t;
  _maximumGap.x = MaximumGapInitial.x + (MaximumGapFinal.x - MaximumGapInitial.x) * t;
  CheckSpawn();
}

eng::Vec3 DistanceSpawner::DrawGap() const {
  const float x = eng::Random::Range(_minimumGap.x, _maximumGap.x);
  const float y = eng::Random::Range(_minimumGap.y, _maximumGap.y);
  const float z = eng::Random::Range(_minimumGap.z, _maximumGap.z);
  return {x, y, z};
}

float DistanceSpawner::LocalX(const eng::SceneObject& copy) const {
  return GetTransform().InverseTransformPoint(copy.GetTransform().Position()).x;
}

void DistanceSpawner::ForgetLast() { _lastSpawnedTransform.Reset(); }

void DistanceSpawner::CheckSpawn() {
  if (OnlySpawnWhileGameInProgress && !GameInProgress()) {
    ForgetLast();
    return;
  }
  eng::SceneObject* last = _lastSpawnedTransform.Get();
  if (last && last->ActiveInScene()) {
    if (LocalX(*last) < -_nextSpawnDistance) DistanceSpawn(GetTransform().Position());
    return;
  }
  // Back in its pool, the last copy no longer anchors the chain: its place is stale.
  ForgetLast();
  const eng::Vec3 gap = DrawGap();
  _firstGap = gap.x;
  DistanceSpawn(GetTransform().Position() + gap);
}

void DistanceSpawner::DistanceSpawn(eng::Vec3 position) {
  eng::SceneObject* copy = Spawn(position, false);
  if (!copy) {
    ForgetLast();
    _nextSpawnDistance = eng::Random::Range(_minimumGap.x, _maximumGap.x);
    return;
  }
  PoolableObject* poolable = copy->Get<PoolableObject>();
  if (!poolable) NotPoolable();

  eng::Transform& t = copy->GetTransform();
  const eng::Transform& self = GetTransform();
  const eng::Quat rotation = self.Rotation();
  if (SpawnRotatedToDirection) t.SetRotation(t.Rotation() * rotation);
  MovingObject* mover = copy->Get<MovingObject>();
  if (mover) mover->Direction = rotation * eng::Vec3(-1, 0, 0);

  eng::SceneObject* last = _lastSpawnedTransform.Get();
  const bool chained = last != nullptr;
  std::optional<float> gap;
  if (chained) {
    t.SetPosition(self.Position());
    const float d = LocalX(*last);
    const PoolableObject* lastPoolable = last->Get<PoolableObject>();
    const float lastWidth = lastPoolable ? lastPoolable->Size.x : 0.0f;
    const eng::Vec3 right = rotation * eng::Vec3(1, 0, 0);
    t.Translate(right * (d + 0.5f * lastWidth + 0.5f * poolable->Size.x), eng::Transform::Space::World);
    t.Translate(rotation * ClampedPosition(DrawGap() * 0.5f), eng::Transform::Space::World);
    // The free space as placed, before this frame's step (the last copy makes its own).
    gap = GapBetween(last, *copy);
    if (mover) mover->Move();
  } else {
    gap = GapBetween(KeepClearOfCopiesComing(*copy, _firstGap * 0.5f), *copy);
  }

  poolable->TriggerOnSpawnComplete();
  _nextSpawnDistance = poolable->Size.x * 0.5f;
  _lastSpawnedTransform = copy;
  RecordSpawn(*copy, gap, chained);
}

// A pause or a lost life breaks the chain while its copies are still on their
// way; the full gap from the spawner alone could then drop the new copy onto
// the last of them (and two breaks in a second stack copies). The new copy
// keeps at least half the gap drawn for it from the copy farthest out, which
// is the forgotten last copy unless that one has already gone back.
eng::SceneObject* DistanceSpawner::KeepClearOfCopiesComing(eng::SceneObject& copy, float halfGap) {
  const ObjectPooler* pool = _objectPooler.Get();
  if (!pool) return nullptr;
  eng::SceneObject* farthest = nullptr;
  float farthestRight = 0;
  for (const eng::ObjectRef& ref : pool->PooledObjects()) {
    eng::SceneObject* other = ref.Get();
    if (!other || other == &copy || !other->ActiveInScene()) continue;
    const PoolableObject* bounds = other->Get<PoolableObject>();
    const float right = LocalX(*other) + (bounds ? bounds->Size.x * 0.5f : 0.0f);
    if (!farthest || right > farthestRight) farthest = other, farthestRight = right;
  }
  if (!farthest) return nullptr;
  const PoolableObject* b = copy.Get<PoolableObject>();
  const float copyLeft = LocalX(copy) - (b ? b->Size.x * 0.5f : 0.0f);
  const float shortBy = farthestRight + halfGap - copyLeft;
  if (shortBy > 0) {
    const eng::Vec3 right = GetTransform().Rotation() * eng::Vec3(1, 0, 0);
    copy.GetTransform().Translate(right * shortBy, eng::Transform::Space::World);
  }
  return farthest;
}

namespace {
// The lower bound first, then the upper: bounds given the wrong way round
// give the upper one, never undefined behaviour.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

eng::Vec3 DistanceSpawner::ClampedPosition(eng::Vec3 v) const {
  return {v.x, Clamp(v.y, MinimumYClamp, MaximumYClamp), Clamp(v.z, MinimumZClamp, MaximumZClamp)};
}

void DistanceSpawner::Bind(eng::TypeBuilder<DistanceSpawner>& type) {
  NL_FIELD(type, MinimumGapInitial);
  NL_FIELD(type, MaximumGapInitial);
  NL_FIELD(type, MinimumGapFinal);
  NL_FIELD(type, MaximumGapFinal);
  NL_FIELD(type, MinimumYClamp);
  NL_FIELD(type, MaximumYClamp);
  NL_FIELD(type, MinimumZClamp);
  NL_FIELD(type, MaximumZClamp);
  NL_FIELD(type, SpawnRotatedToDirection);
  NL_OP(type, CheckSpawn);
}

}  // namespace game
