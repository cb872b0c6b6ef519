#pragma once
// The common part of the street's hazards: the layer filter on trigger
// contacts, the shield display's impact, the kill through the level manager
// and one "hazard" trace record per activation once its outcome is settled
// ("killed", "blocked", "avoided", "immune"). Each kind says what gets the
// cat past it (`Answer`): what plays or judges the street (the bot, the
// fairness report, the first-hit hints) asks the hazard, never a list of kinds.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/TypeRegistry.h"
#include "player/ShieldType.h"

namespace game {

class CatCharacter;
class ColliderInterface;

// What gets the cat past a hazard.
struct HazardAnswer {
  enum class Action : int32_t { Jump, Shield, PickUp };
  Action action = Action::Jump;
  ShieldType shield = ShieldType::Rain;  // the shield to raise, for Action::Shield

  // "jump", "pick up", or the shield's name ("Rain").
  const char* Name() const;
};

class Hazard : public eng::Component {
 public:
  std::vector<std::string> collideLayer;  // layer names the hazard reacts to

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnTriggerBegin(eng::Collider& other) override;
  void OnTriggerContinue(eng::Collider& other) override;
  void OnTriggerEnd(eng::Collider& other) override;

  virtual void Trigger(eng::Collider& other);
  virtual void TriggerExit(eng::Collider& other);
  virtual void CollisionShields(eng::Collider& other);
  virtual void CollisionShieldsExit(eng::Collider& other);
  virtual void CollisionWithPlayer(eng::Collider& other) = 0;

  // What gets the cat past this hazard.
  virtual HazardAnswer Answer() const = 0;
  // A trigger on a child that takes contacts for this hazard, or none.
  virtual const ColliderInterface* Relay() const { return nullptr; }

  bool PassesLayerFilter(const eng::Collider& other) const;
  bool Settled() const { return _settled; }

  static void Bind(eng::TypeBuilder<Hazard>& type);

 protected:
  // The cat behind a "Player"-tagged collider, or nullptr.
  static CatCharacter* CatOf(const eng::Collider& other);
  // Kills through the level manager; the trace names the kill that took the cat off the list.
  void KillCat(CatCharacter& cat);
  // Contacts that end (TrashCan takes none).
  virtual bool TakesContactEnds() const { return true; }

 private:
  void ContactEnds(eng::Collider& other);
  void CheckPassed();
  // The cat's shield as the outcome fell: a kill reads it before the cat goes.
  void Settle(const char* outcome, ShieldType shield);

  eng::LayerMask _mask;  // collideLayer, resolved once fields are loaded
  bool _settled = false;
  int _catContacts = 0;  // the cat's own collider touching this hazard (own or relayed)
};

}  // namespace game
