/*
 * Turns trigger contacts into shield impacts, kills and a trace record of how the hazard ended. A
 * contact that passes the layer filter goes through Trigger, which plays the shield display's
 * impact and then lets the subclass judge the player. OnUpdate separately looks whether the cat
 * has left the hazard behind. A kill, an ended contact and a passed hazard all meet in Settle;
 * their callers test _settled first, so the earliest outcome wins.
 */
#include "hazards/Hazard.h"

#include <algorithm>

#include "core/LevelManagerCat.h"
#include "platform/base/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/CatCharacter.h"
#include "player/ShieldsVisual.h"

namespace game {

namespace {

bool OnShieldsLayer(const eng::Collider& other) {
  return other.Object().Layer() == eng::Layers::NameToLayer("Shields");
}

// The display behind a shield collider; none when the cat (and so the shield)
// is already gone: an end that comes from the cat's destruction is skipped.
ShieldsVisual* VisualOf(const eng::Collider& other) {
  if (other.Destroyed() || other.Object().Destroyed()) return nullptr;
  eng::SceneObject* parent = other.Object().Parent();
  if (!parent || parent->Destroyed()) return nullptr;
  return parent->Get<ShieldsVisual>();
}

// The trace's "needs": the shield asked for, or "none".
const char* NeedsOf(const HazardAnswer& answer) {
  return answer.action == HazardAnswer::Action::Shield ? ShieldTypeName(answer.shield) : "none";
}

}  // namespace

const char* HazardAnswer::Name() const {
  switch (action) {
    case Action::Jump: return "jump";
    case Action::PickUp: return "pick up";
    case Action::Shield: return ShieldTypeName(shield);
  }
  return "?";
}

// The filter reads only _mask, so a later change to collideLayer has no effect until this runs
// again.
void Hazard::OnCreate() { _mask = {eng::Layers::Mask(collideLayer)}; }

// Starts a new activation: a reused hazard can settle again, and contacts counted before are
// dropped.
void Hazard::OnEnable() {
  _settled = false;
  _catContacts = 0;
}

void Hazard::OnUpdate() { CheckPassed(); }

bool Hazard::PassesLayerFilter(const eng::Collider& other) const { return _mask.Contains(other.Object().Layer()); }

void Hazard::OnTriggerBegin(eng::Collider& other) {
  if (!PassesLayerFilter(other)) return;
  if (CatOf(other)) ++_catContacts;
  Trigger(other);
}

void Hazard::OnTriggerContinue(eng::Collider& other) {
  if (PassesLayerFilter(other)) Trigger(other);
}

void Hazard::OnTriggerEnd(eng::Collider& other) {
  if (!PassesLayerFilter(other)) return;
  // CatOf gives null for a destroyed collider, so the tag alone is tested and the count can still
  // fall. This comes before the TakesContactEnds test so that a hazard that takes no ends gets
  // back to zero and can be found passed.
  if (_catContacts > 0 && other.Object().CompareTag("Player")) --_catContacts;
  if (!TakesContactEnds()) return;
  TriggerExit(other);
  ContactEnds(other);
}

void Hazard::Trigger(eng::Collider& other) {
  CollisionShields(other);
  CollisionWithPlayer(other);
}

void Hazard::TriggerExit(eng::Collider& other) { CollisionShieldsExit(other); }

void Hazard::CollisionShields(eng::Collider& other) {
  if (!OnShieldsLayer(other)) return;
  if (ShieldsVisual* visual = VisualOf(other)) visual->PlayShieldImpact();
}

void Hazard::CollisionShieldsExit(eng::Collider& other) {
  if (!OnShieldsLayer(other)) return;
  if (ShieldsVisual* visual = VisualOf(other)) visual->StopShieldImpact();
}

CatCharacter* Hazard::CatOf(const eng::Collider& other) {
  if (other.Destroyed() || !other.Object().CompareTag("Player")) return nullptr;
  // A tagged object with another kind of character, or none, gives null.
  return dynamic_cast<CatCharacter*>(other.Object().Get<PlayableCharacter>());
}

void Hazard::KillCat(CatCharacter& cat) {
  LevelManagerCat* level = LevelManagerCat::Instance().Get();
  if (!level) return;
  const auto& list = level->CurrentPlayableCharacters;
  // The list and the shield are read before the kill, which may change both. A cat no longer
  // listed is still passed to KillCharacter but settles nothing.
  const bool listed = std::any_of(list.begin(), list.end(), [&](const auto& c) { return c.Get() == &cat; });
  const ShieldType shield = cat.ActiveShield();
  level->KillCharacter(&cat);
  if (listed && !_settled) Settle("killed", shield);
}

void Hazard::ContactEnds(eng::Collider& other) {
  // The cat's own collider leaving with the cat alive: its shield held.
  if (_settled) return;
  if (CatCharacter* cat = CatOf(other)) Settle("blocked", cat->ActiveShield());
}

void Hazard::CheckPassed() {
  // Behind the cat but still touching it: the contact's end settles it.
  if (_settled || _catContacts > 0) return;
  LevelManagerCat* level = LevelManagerCat::Instance().Get();
  if (!level) return;
  const eng::Collider* own = Get<eng::Collider>();
  if (!own) return;
  // Only the first listed cat with a collider is judged, passed or not.
  for (const auto& character : level->CurrentPlayableCharacters) {
    const CatCharacter* cat = dynamic_cast<const CatCharacter*>(character.Get());
    if (!cat) continue;
    const eng::Collider* body = cat->Get<eng::Collider>();
    if (!body) continue;
    const eng::Bounds mine = own->WorldBounds();
    const eng::Bounds its = body->WorldBounds();
    // The hazard's right edge must lie strictly left of the cat's left edge: centre 3 with extent
    // 0.5 ends at 3.5, a cat at 5 with extent 1 begins at 4, so it is passed.
    if (mine.center.x + mine.extents.x < its.center.x - its.extents.x)
      Settle(cat->CurrentImmunityDuration() > 0 ? "immune" : "avoided", cat->ActiveShield());
    return;
  }
}

void Hazard::Settle(const char* outcome, ShieldType shield) {
  _settled = true;
  eng::Trace::Record("hazard", {{"hazard", Name()}, {"type", std::string_view(Type() ? Type()->Name() : Name())}, {"needs", NeedsOf(Answer())},
                                {"shield", ShieldTypeName(shield)}, {"outcome", outcome}});
}

void Hazard::Bind(eng::TypeBuilder<Hazard>& type) { NL_FIELD(type, collideLayer); }

}  // namespace game
