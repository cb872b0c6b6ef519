#include "hazards/FirstHit.h"

#include <algorithm>
#include <memory>
#include <string>

#include "hazards/Hazard.h"
#include "hud/ButtonAnimation.h"
#include "platform/base/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/UiImage.h"
#include "world/PoolableObject.h"

namespace game {

namespace {
// The one subscription to the running engine's scene loads. A pooled hazard is
// enabled at every spawn, and a subscription per enable would grow the
// listener list without end. The listener holds the token, so the token dies
// with the engine's list of listeners and the next engine gets its own.
std::weak_ptr<int> subscription;
}  // namespace

void FirstHit::ResetFlags() {
  rain = ufo = dog = true;
  shownKinds.clear();
}

void FirstHit::OnEnable() {
  if (!subscription.expired() || !eng::SceneManager::Current()) return;
  auto token = std::make_shared<int>(0);
  subscription = token;
  ResetFlags();  // first use under this engine
  eng::Scenes::OnLoaded([token](const std::string&) { ResetFlags(); });
}

bool FirstHit::AnyKindShown() const { return (isDog && !dog) || (isRain && !rain) || (isUfo && !ufo); }

const char* FirstHit::KindName() const { return isRain ? "rain" : isDog ? "dog" : "ufo"; }

void FirstHit::OnTriggerBegin(eng::Collider& other) {
  if (!other.Object().CompareTag("Ground")) return;
  if (!isRain && !isDog && !isUfo) return ShowForItsHazard();
  if (AnyKindShown()) return;
  if (isDog) dog = false;
  if (isRain) rain = false;
  if (isUfo) ufo = false;
  ButtonAnimation* animation = anim.Get();
  if (!animation) return;
  animation->SetEnabled(true);
  eng::Trace::Record("hint", {{"type", KindName()}, {"object", Name()}});
}

void FirstHit::ShowForItsHazard() {
  const eng::SceneObject* parent = Object().Parent();
  const Hazard* hazard = Get<Hazard>();
  if (!hazard && parent) hazard = parent->Get<Hazard>();
  if (!hazard) return;
  const std::string_view kind = TemplateNameOf(hazard->Object());
  if (std::find(shownKinds.begin(), shownKinds.end(), kind) != shownKinds.end()) return;
  shownKinds.emplace_back(kind);
  ButtonAnimation* animation = anim.Get();
  if (!animation) return;
  animation->SetEnabled(true);
  eng::Trace::Record("hint", {{"type", kind}, {"answer", hazard->Answer().Name()}, {"object", Name()}});
}

void FirstHit::OnTriggerEnd(eng::Collider& other) {
  if (!other.Object().CompareTag("Ground")) return;
  ButtonAnimation* animation = anim.Get();
  if (!animation) return;
  eng::UiImage* image = animation->image ? animation->image.Get() : animation->Get<eng::UiImage>();
  if (image) {
    eng::Color c = image->color;
    c.a = animation->animationMaxAlpha;
    image->color = c;
  }
  animation->SetEnabled(false);
}

void FirstHit::Bind(eng::TypeBuilder<FirstHit>& type) {
  NL_FIELD(type, isRain);
  NL_FIELD(type, isUfo);
  NL_FIELD(type, isDog);
  NL_FIELD(type, anim);
}

}  // namespace game
