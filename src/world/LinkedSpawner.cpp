/*
 * Builds a chain of pooled copies, each placed from the one before it. The physics step starts a
 * chain when no active last copy exists, and extends it once that copy has reached the spawner.
 * LinkedSpawn does both jobs and remembers the copy and its link for the next step.
 */
#include "world/LinkedSpawner.h"

#include "platform/scene/SceneObject.h"
#include "world/LinkedSpawnedObject.h"

namespace game {

void LinkedSpawner::OnStart() { FetchPool(); }

void LinkedSpawner::OnPhysicsStep() {
  if (OnlySpawnWhileGameInProgress && !GameInProgress()) {
    _lastSpawnedTransform.Reset();
    _lastLinkedSpawnedObject.Reset();
    return;
  }
  eng::SceneObject* last = _lastSpawnedTransform.Get();
  if (!last || !last->ActiveInScene()) FirstSpawn();
  // Read again because FirstSpawn may just have set it; it stays empty if nothing could be
  // spawned.
  last = _lastSpawnedTransform.Get();
  if (!last || !last->ActiveInScene()) return;
  const eng::Vec3 lastAt = last->GetTransform().Position();
  if (GetTransform().Position().x - lastAt.x >= _nextSpawnDistance) {
    const LinkedSpawnedObject* link = _lastLinkedSpawnedObject.Get();
    LinkedSpawn(lastAt + (link ? link->Out : eng::Vec3(0, 0, 0)));
  }
}

void LinkedSpawner::FirstSpawn() { LinkedSpawn(GetTransform().Position() + eng::Vec3(_nextSpawnDistance, 0, 0)); }

void LinkedSpawner::LinkedSpawn(eng::Vec3 position) {
  eng::SceneObject* copy = Spawn(position, true);
  _nextSpawnDistance = 0;
  // Without a copy the remembered end of the chain is kept, so a later step can try again.
  if (!copy) return;
  eng::SceneObject* previous = _lastSpawnedTransform.Get();
  LinkedSpawnedObject* link = copy->Get<LinkedSpawnedObject>();
  if (previous && previous->ActiveInScene()) {
    const LinkedSpawnedObject* previousLink = _lastLinkedSpawnedObject.Get();
    const eng::Vec3 out = previousLink ? previousLink->Out : eng::Vec3(0, 0, 0);
    const eng::Vec3 in = link ? link->In : eng::Vec3(0, 0, 0);
    // Entry meets exit: a previous copy at x = 10 with Out 4 and a new one with In -4 give 18, and
    // both points fall on 14.
    copy->GetTransform().SetPosition(previous->GetTransform().Position() + out - in);
  }
  // Must come after the final placement and before the previous copy is forgotten, since the gap
  // is measured between the two.
  RecordSpawn(*copy, GapBetween(previous, *copy), previous != nullptr);
  _lastSpawnedTransform = copy;
  _lastLinkedSpawnedObject = link;
}

void LinkedSpawner::Bind(eng::TypeBuilder<LinkedSpawner>& type) {
  NL_FIELD(type, SpawnDistanceFromPlayer);
  NL_OP(type, FirstSpawn);
}

}  // namespace game
