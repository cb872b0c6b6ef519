#include "hazards/FirstHit.h"

#include <memory>
#include <string>

#include "hud/ButtonAnimation.h"
#include "platform/base/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {
// The one subscription to the running engine's scene loads. A pooled hazard is
// enabled at every spawn, and a subscription per enable would grow the
// listener list without end. The listener holds the token, so the token dies
// with the engine's list of listeners and the next engine gets its own.
std::weak_ptr<int> subscription;
}  // namespace

void FirstHit::ResetFlags() { rain = ufo = dog = true; }

void FirstHit::OnEnable() {
  if (!subscription.expired() || !eng::SceneManager::Current()) return;
  auto token = std::make_shared<int>(0);
  subscription = token;
  ResetFlags();  // first use under this engine
  eng::Scenes::OnLoaded([token](const std::string&) { ResetFlags(); });
}

bool FirstHit::AnyKindShown() const { return (isDog && !dog) || (isRain && !rain) || (isUfo && !ufo); }

const char* FirstHit::KindName() const { return isRain ? "rain" : isDog ? "dog" : isUfo ? "ufo" : "none"; }

void FirstHit::OnTriggerBegin(eng::Collider& other) {
  if (!other.Object().CompareTag("Ground") || AnyKindShown()) return;
  if (isDog) dog = false;
  if (isRain) rain = false;
  if (isUfo) ufo = false;
  ButtonAnimation* animation = anim.Get();
  if (!animation) return;
  animation->SetEnabled(true);
  eng::Trace::Record("hint", {{"type", KindName()}, {"object", Name()}});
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
