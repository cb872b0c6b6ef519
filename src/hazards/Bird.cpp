#include "hazards/Bird.h"

#include "core/GameManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "hud/SoundManager.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "player/CatCharacter.h"
#include "world/PoolableObject.h"

namespace game {

// The names are turned into a mask once, so a later change to collideLayer has no effect on the
// filter by itself.
void Bird::OnCreate() { _mask = {eng::Layers::Mask(collideLayer)}; }

bool Bird::PassesLayerFilter(const eng::Collider& other) const { return _mask.Contains(other.Object().Layer()); }

void Bird::OnTriggerBegin(eng::Collider& other) {
  if (PassesLayerFilter(other)) Trigger(other);
}
void Bird::OnTriggerContinue(eng::Collider& other) {
  if (PassesLayerFilter(other)) Trigger(other);
}
void Bird::OnTriggerEnd(eng::Collider& other) {
  if (PassesLayerFilter(other)) TriggerExit(other);
}

void Bird::Trigger(eng::Collider& other) { CollisionWithPlayer(other); }
void Bird::TriggerExit(eng::Collider&) {}

void Bird::CollisionWithPlayer(eng::Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  if (!dynamic_cast<CatCharacter*>(other.Object().Get<PlayableCharacter>())) return;
  GameManagerCat* game = GameManagerCat::Instance().Get();
  if (!game) return;
  // The setter turns full sets of shards into lives and redraws them.
  game->SetCurrentLifeShards(game->CurrentLifeShards() + 1);
  eng::Trace::Record("pickup", {{"object", Name()}, {"type", "Bird"},
                                {"shards", game->CurrentLifeShards()}, {"lives", game->CurrentLives()}});
  if (deadBird) {
    // The game manager runs the flight, so it outlives this bird's deactivation.
    game->StartSequence(Flight(this, GetTransform().Position(), TargetPoint(), animationTime));
    SoundManager* sound = SoundManager::Existing().Get();
    if (sound && catchSound) sound->PlayPooledSound(catchSound, GetTransform().Position());
  } else if (GUIManagerCat* gui = GUIManagerCat::Instance().Get()) {
    gui->InitializePercent();
  }
  // Back to its pool: the trace shows it leaving as the bounds would.
  if (PoolableObject* poolable = Get<PoolableObject>()) poolable->RecordRecycle("caught");
  Object().SetActive(false);
}

eng::Vec3 Bird::TargetPoint() const {
  // The marker's world position taken as its own local offset, less the HUD
  // camera's position; the marker is placed so this lands under the icon.
  eng::Vec3 point{0, 0, 0};
  // For an unrotated, unscaled marker at (2, 1, 0) this gives (4, 2, 0); a HUD camera at (1, 0,
  // -10) then makes it (3, 2, 10). With neither set, the result is the origin.
  if (target) {
    const eng::Transform& t = target->GetTransform();
    point = t.TransformPoint(t.Position());
  }
  if (eng::Camera* camera = uiCamera.Get()) point -= camera->GetTransform().Position();
  return point;
}

// A copy of the dead-bird template from this bird's earlier flights when one
// has landed, else a new one kept for the next catch.
eng::ObjectRef Bird::TakeDeadBird(const eng::Vec3& start, const eng::Quat& spin) {
  for (const eng::ObjectRef& copy : _deadBirdCopies)
    if (copy && !copy->ActiveSelf()) {
      copy->GetTransform().SetPosition(start);
      copy->GetTransform().SetRotation(spin);
      copy->SetActive(true);
      return copy;
    }
  if (!deadBird) return {};
  eng::ObjectRef copy = eng::Clone(*deadBird, start, spin);
  std::erase_if(_deadBirdCopies, [](const eng::ObjectRef& c) { return !c; });
  _deadBirdCopies.push_back(copy);
  return copy;
}

eng::Sequence Bird::Flight(eng::Ref<Bird> bird, eng::Vec3 start, eng::Vec3 end, float duration) {
  const float degrees = float(eng::Random::Range(0, 360));
  const eng::Quat spin = glm::angleAxis(glm::radians(degrees), eng::Vec3(0, 0, 1));
  eng::ObjectRef clone = bird ? bird->TakeDeadBird(start, spin) : eng::ObjectRef();
  float t = 0;
  while (t < duration) {
    t += eng::Time::Delta();
    const float k = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    if (clone) clone->GetTransform().SetPosition(start + (end - start) * k);
    co_await eng::NextFrame();
  }
  if (clone) clone->SetActive(false);  // landed: kept for the bird's next catch
  if (GUIManagerCat* gui = GUIManagerCat::Instance().Get()) gui->InitializePercent();
}

void Bird::Bind(eng::TypeBuilder<Bird>& type) {
  NL_FIELD(type, collideLayer);
  NL_FIELD(type, deadBird);
  NL_FIELD(type, animationTime);
  NL_FIELD(type, target);
  NL_FIELD(type, uiCamera);
  NL_FIELD(type, catchSound);
}

}  // namespace game
