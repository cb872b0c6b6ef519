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

const char* ShieldName(ShieldType shield) {
  const int i = int(shield);
  return i >= 0 && i < 3 ? eng::EnumNames<ShieldType>::kNames[i] : "?";
}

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

}  // namespace

void Hazard::OnCreate() {
  _mask = 0;
  for (const std::string& name : collideLayer) {
    const int layer = eng::Layers::NameToLayer(name);
    if (layer >= 0 && layer < 32) _mask |= 1u << layer;
  }
}

void Hazard::OnEnable() {
  _settled = false;
  _catContacts = 0;
}

void Hazard::OnUpdate() { CheckPassed(); }

bool Hazard::PassesLayerFilter(const eng::Collider& other) const {
  const int layer = other.Object().Layer();
  return layer >= 0 && layer < 32 && (_mask & (1u << layer)) != 0;
}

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
  return dynamic_cast<CatCharacter*>(other.Object().Get<PlayableCharacter>());
}

void Hazard::KillCat(CatCharacter& cat) {
  LevelManagerCat* level = LevelManagerCat::Instance.Get();
  if (!level) return;
  const auto& list = level->CurrentPlayableCharacters;
  const bool listed = std::any_of(list.begin(), list.end(), [&](const auto& c) { return c.Get() == &cat; });
  const ShieldType shield = cat.ActiveShield();
  level->KillCharacter(&cat);
  if (listed && !_settled) {
    _settled = true;
    eng::Trace::Record("hazard", {{"hazard", Name()}, {"type", std::string_view(Type() ? Type()->Name() : Name())}, {"needs", Needs()},
                                  {"shield", ShieldName(shield)}, {"outcome", "killed"}});
  }
}

void Hazard::ContactEnds(eng::Collider& other) {
  // The cat's own collider leaving with the cat alive: its shield held.
  if (_settled) return;
  if (CatCharacter* cat = CatOf(other)) Settle("blocked", *cat);
}

void Hazard::CheckPassed() {
  // Behind the cat but still touching it: the contact's end settles it.
  if (_settled || _catContacts > 0) return;
  LevelManagerCat* level = LevelManagerCat::Instance.Get();
  if (!level) return;
  const eng::Collider* own = Get<eng::Collider>();
  if (!own) return;
  for (const auto& character : level->CurrentPlayableCharacters) {
    const CatCharacter* cat = dynamic_cast<const CatCharacter*>(character.Get());
    if (!cat) continue;
    const eng::Collider* body = cat->Get<eng::Collider>();
    if (!body) continue;
    const eng::Bounds mine = own->WorldBounds();
    const eng::Bounds its = body->WorldBounds();
    if (mine.center.x + mine.extents.x < its.center.x - its.extents.x)
      Settle(cat->CurrentImmunityDuration() > 0 ? "immune" : "avoided", *cat);
    return;
  }
}

void Hazard::Settle(const char* outcome, const CatCharacter& cat) {
  _settled = true;
  eng::Trace::Record("hazard", {{"hazard", Name()}, {"type", std::string_view(Type() ? Type()->Name() : Name())}, {"needs", Needs()},
                                {"shield", ShieldName(cat.ActiveShield())}, {"outcome", outcome}});
}

void Hazard::Bind(eng::TypeBuilder<Hazard>& type) { NL_FIELD(type, collideLayer); }

}  // namespace game
