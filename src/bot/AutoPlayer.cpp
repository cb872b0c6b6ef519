#include "bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hazards/Bird.h"
#include "hazards/ColliderInterface.h"
#include "hazards/Hazard.h"
#include "hazards/SpeedBonus.h"
#include "platform/base/Trace.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "player/CatAnimEvents.h"
#include "player/CatCharacter.h"
#include "world/MovingObject.h"
#include "world/PoolableObject.h"

namespace bot {

namespace {

using Status = game::GameStatus;
using Action = game::HazardAnswer::Action;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Seconds a trash can's jump is pressed after the earliest press that clears
// it: room for a frame and a physics step of rounding.
constexpr float kEarlyMargin = 0.05f;

const char* ButtonFor(game::ShieldType shield) {
  switch (shield) {
    case game::ShieldType::Rain: return "Left";
    case game::ShieldType::Dog: return "Up";
    case game::ShieldType::Alien: return "Right";
  }
  return "Left";
}

}  // namespace

bool AutoPlayer::Watched(const eng::Component& c) {
  return eng::ComponentAs<game::Hazard>(&c) || eng::ComponentAs<game::Bird>(&c) ||
         eng::ComponentAs<game::SpeedBonus>(&c);
}

const char* AutoPlayer::KindOf(const eng::Component& c) {
  const std::string_view name = game::TemplateNameOf(c.Object());
  for (const std::string& kind : kinds_)
    if (kind == name) return kind.c_str();
  return kinds_.emplace_back(name).c_str();
}

AutoPlayer::Sighting AutoPlayer::SightingOf(eng::Component& c) {
  Sighting s;
  s.thing = &c;
  s.kind = KindOf(c);
  if (const auto* hazard = eng::ComponentAs<game::Hazard>(&c)) {
    s.hazard = true;
    s.answer = hazard->Answer();
  } else {
    s.answer.action = Action::PickUp;
    s.bird = eng::ComponentAs<game::Bird>(&c) != nullptr;
  }
  return s;
}

AutoPlayer::AutoPlayer(float reactionSeconds, float jitterSeconds, uint64_t seed)
    : reaction_(reactionSeconds),
      jitter_(jitterSeconds),
      // Apart from the street's stream, and from another seed's.
      timing_(uint32_t(seed ^ (seed >> 32) ^ 0x6a09e667u)) {
  candidates_.reserve(64);
  sightings_.reserve(32);
  colliders_.reserve(8);
  meetings_.reserve(1024);
  speedSamples_.reserve(512);
}

void AutoPlayer::BeforeFrame(float dt) {
  dt_ = dt;
  for (const char*& button : held_)
    if (button) {
      eng::Input::Release(button);
      button = nullptr;
    }
  if (speedSamples_.empty() || now_ >= speedSamples_.size() * kSampleEvery) SampleSpeed();
  if (eng::World::HasCurrent() && game::LevelManagerCat::Instance() && game::GameManagerCat::Instance()) {
    RefreshCandidates();
    const bool cat = ReadCat();
    Watch();
    if (cat) {
      PlanShield();
      PlanJump();
    }
    Continue();
  }
  lastDt_ = dt;
  now_ += dt;
  ++frame_;
}

// Hazards and birds are pooled: the list changes only when a pool grows or a
// scene loads, so it is rebuilt only when the world's tree has changed.
void AutoPlayer::RefreshCandidates() {
  const eng::World& world = eng::World::Current();
  if (listedAt_ && *listedAt_ == world.TreeChanges()) return;
  listedAt_ = world.TreeChanges();
  candidates_.clear();
  world.ForEachObject(
      [&](eng::SceneObject& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i)
          if (eng::Component* c = o.ComponentAt(i); Watched(*c)) candidates_.emplace_back(c);
      },
      true);
  // A scene load starts a new street: what was seen belongs to the old one.
  sightings_.erase(std::remove_if(sightings_.begin(), sightings_.end(),
                                  [](const Sighting& s) { return !s.thing; }),
                   sightings_.end());
}

bool AutoPlayer::ReadCat() {
  const auto& level = *game::LevelManagerCat::Instance();
  game::CatCharacter* cat = nullptr;
  for (const auto& character : level.CurrentPlayableCharacters)
    if ((cat = eng::ComponentAs<game::CatCharacter>(character.Get()))) break;
  if (!cat) {
    if (catAlive_) NoteDeath();
    catAlive_ = false;
    cat_ = nullptr;
    return false;
  }
  catAlive_ = true;
  aliveSpeed_ = level.Speed;
  if (!(cat_ == cat)) {
    cat_ = cat;
    const eng::SceneObject* animated = cat->Cat.Get();
    const game::CatAnimEvents* timing = animated ? animated->Get<game::CatAnimEvents>() : nullptr;
    const eng::PhysicsBody* body = cat->Object().Get<eng::PhysicsBody>();
    jump_.speed = cat->JumpForce;
    jump_.gravity = -eng::Physics::Gravity().y * (body ? body->gravityScale : 1.0f);
    takeOffDelay_ = timing ? timing->timeStartJump : 0;
  }
  // The press waits for the frame's step, and the take-off's velocity meets
  // the physics after the delayed call, in the next frame's steps.
  jump_.windUp = takeOffDelay_ + 1.5f * dt_;
  const eng::Collider* collider = cat->Object().Get<eng::Collider>();
  if (collider) {
    const eng::Bounds b = collider->WorldBounds();
    catBox_ = {b.center.x - b.extents.x, b.center.x + b.extents.x, b.center.y - b.extents.y,
               b.center.y + b.extents.y};
  }
  catGrounded_ = cat->Grounded();
  catJumping_ = cat->Jumping();
  return true;
}

AutoPlayer::Box AutoPlayer::DangerBox(const eng::Component& thing) const {
  // The thing's own collider and those of the relays beneath it (the rain
  // cloud's cloud, the saucer): not the dog's avoid zone or a hint trigger.
  Box box{kInfinity, -kInfinity, kInfinity, -kInfinity};
  auto add = [&](const eng::Collider* c) {
    if (!c) return;
    const eng::Bounds b = c->WorldBounds();
    box.minX = std::min(box.minX, b.center.x - b.extents.x);
    box.maxX = std::max(box.maxX, b.center.x + b.extents.x);
    box.minY = std::min(box.minY, b.center.y - b.extents.y);
    box.maxY = std::max(box.maxY, b.center.y + b.extents.y);
  };
  const eng::SceneObject& o = thing.Object();
  add(o.Get<eng::Collider>());
  const auto* hazard = eng::ComponentAs<game::Hazard>(&thing);
  if (const game::ColliderInterface* relay = hazard ? hazard->Relay() : nullptr)
    add(relay->Object().Get<eng::Collider>());
  return box;
}

bool AutoPlayer::InView(const eng::Component& thing) const {
  // Seen is what is drawn: any of its pictures inside the camera's view.
  bool seen = false;
  auto look = [&](const eng::SceneObject& o, auto& self) -> void {
    if (seen || !o.ActiveInScene()) return;
    if (const auto* r = o.Get<eng::SpriteRenderer>(); r && r->Enabled()) {
      const eng::Bounds b = r->WorldBounds();
      seen = b.center.x - b.extents.x < view_.maxX && b.center.x + b.extents.x > view_.minX &&
             b.center.y - b.extents.y < view_.maxY && b.center.y + b.extents.y > view_.minY;
    }
    for (size_t i = 0; i < o.ChildCount() && !seen; ++i) self(*o.Child(i), self);
  };
  look(thing.Object(), look);
  return seen;
}

void AutoPlayer::Watch() {
  const eng::Camera* camera = eng::Camera::Main();
  if (!camera) return;
  const eng::Bounds v = camera->ViewBounds();
  view_ = {v.center.x - v.extents.x, v.center.x + v.extents.x, v.center.y - v.extents.y, v.center.y + v.extents.y};
  // Gone from the game (recycled, destroyed): forgotten.
  sightings_.erase(std::remove_if(sightings_.begin(), sightings_.end(),
                                  [&](const Sighting& s) {
                                    const eng::Component* c = s.thing.Get();
                                    if (c && c->Object().ActiveInScene()) return false;
                                    // A pickup gone at the cat was taken.
                                    const bool taken = s.lastMinX <= catBox_.maxX + 1 &&
                                                       s.lastMinX >= catBox_.minX - 3;
                                    if (taken && s.bird) ++birdsCaught_;
                                    if (taken && !s.hazard) TookBonus(s);
                                    return true;
                                  }),
                   sightings_.end());
  for (const auto& ref : candidates_) {
    eng::Component* c = ref.Get();
    if (!c || !c->Object().ActiveInScene()) continue;
    auto it = std::find_if(sightings_.begin(), sightings_.end(),
                           [&](const Sighting& s) { return s.thing.Get() == c; });
    if (it == sightings_.end()) {
      if (!InView(*c)) continue;
      Sighting s = SightingOf(*c);
      s.seen = now_;
      s.late = DrawTimingError();
      s.lastMinX = DangerBox(*c).minX;
      sightings_.push_back(s);
      continue;
    }
    const Box box = DangerBox(*c);
    if (lastDt_ > 0) {
      it->closing = (it->lastMinX - box.minX) / lastDt_;
      it->moved = true;
    }
    it->lastMinX = box.minX;
    if (catAlive_ && !it->met && box.minX <= catBox_.maxX) Meet(*it, box);
  }
}

float AutoPlayer::LevelClosing() const {
  return game::LevelManagerCat::Instance()->Speed * 2 / 10;
}

Approach AutoPlayer::ApproachOf(const Sighting& s, const Box& box) const {
  Approach a;
  a.gap = box.minX - catBox_.maxX;
  a.length = (box.maxX - box.minX) + (catBox_.maxX - catBox_.minX);
  // The street's movers go at their factor of the level's speed as it is now;
  // the last frame's step would still show a speed that has just changed.
  a.closing = s.moved ? s.closing : LevelClosing();
  if (const auto* mover = s.thing ? s.thing->Object().Get<game::MovingObject>() : nullptr)
    a.closing = game::LevelManagerCat::Instance()->Speed * mover->Speed / 10;
  if (bonusEnds_ > now_ && bonusFactor_ > 0) {
    a.changeIn = float(bonusEnds_ - now_);
    a.closingAfter = a.closing / bonusFactor_;
  }
  return a;
}

void AutoPlayer::Meet(Sighting& s, const Box& box) {
  s.met = true;
  const Approach a = ApproachOf(s, box);
  const float late = a.closing > 0 ? (catBox_.maxX - box.minX) / a.closing : 0;
  const double arrival = now_ - late;
  const double could = s.seen + reaction_;
  Meeting m;
  m.kind = s.kind;
  m.answer = s.answer.Name();
  m.time = arrival;
  m.frame = frame_;
  m.speed = game::LevelManagerCat::Instance()->Speed;
  if (s.answer.action == Action::PickUp) return;
  if (s.answer.action == Action::Jump) {
    float rise = 0, fall = 0;
    const bool high = jump_.AboveWindow(box.maxY - catBox_.minY, rise, fall);
    if (s.acted >= 0) m.slack = s.latestPress - float(s.acted);
    else m.slack = high ? float(arrival - rise - jump_.windUp - std::max(could, now_)) : -1.0f;
  } else {
    m.slack = s.acted >= 0 ? float(arrival - s.acted) : float(arrival - std::max(could, now_));
  }
  m.gap = lastArrival_ >= 0 ? float(arrival - lastArrival_) : -1;
  lastArrival_ = arrival;
  meetings_.push_back(m);
  eng::Trace::Record("bot", {{"what", "met"}, {"type", m.kind}, {"speed", m.speed}, {"slack", m.slack},
                             {"gap", m.gap}});
}

void AutoPlayer::NoteDeath() {
  Death d;
  d.time = now_;
  d.frame = frame_;
  d.speed = aliveSpeed_;  // the level has stopped by now
  d.distance = game::LevelManagerCat::Instance()->DistanceTraveled;
  // The killer: the obstacle overlapping where the cat last was.
  Sighting* killer = nullptr;
  for (Sighting& s : sightings_) {
    if (!s.hazard || !s.thing) continue;
    const Box b = DangerBox(*s.thing);
    if (b.minX <= catBox_.maxX && b.maxX >= catBox_.minX && b.minY <= catBox_.maxY && b.maxY >= catBox_.minY)
      killer = &s;
  }
  if (killer) {
    d.kind = killer->kind;
    d.known = true;
    if (!killer->met) Meet(*killer, DangerBox(*killer->thing));
    for (auto it = meetings_.rbegin(); it != meetings_.rend(); ++it)
      if (it->kind == killer->kind) {
        it->killed = true;
        break;
      }
  }
  deaths_.push_back(d);
  eng::Trace::Record("bot", {{"what", "death"}, {"type", d.kind}, {"speed", d.speed}});
}

void AutoPlayer::PlanShield() {
  // The first shield hazard not yet past the cat decides; one still at the
  // cat keeps its shield until it has passed.
  Sighting* next = nullptr;
  float nextX = kInfinity;
  for (Sighting& s : sightings_) {
    if (s.answer.action != Action::Shield) continue;
    const Box b = DangerBox(*s.thing);
    if (b.maxX < catBox_.minX) continue;
    if (b.minX < nextX) {
      nextX = b.minX;
      next = &s;
    }
  }
  if (!next || !Actionable(*next)) return;
  const game::ShieldType shield = eng::ComponentAs<game::Hazard>(next->thing.Get())->Answer().shield;
  if (cat_->ActiveShield() == shield) {
    if (next->acted < 0) next->acted = now_;
    return;
  }
  Tap(ButtonFor(shield));
  // The switch lands in this frame's step, after its physics.
  next->acted = now_ + dt_;
}

void AutoPlayer::PlanJump() {
  if (Holding("MainAction") || catJumping_ || !catGrounded_) return;
  const float half = dt_ / 2;
  // The nearest trash can ahead that the bot may act on.
  Sighting* can = nullptr;
  Box canBox{};
  for (Sighting& s : sightings_) {
    if (s.answer.action != Action::Jump || s.met || s.acted >= 0 || !Actionable(s)) continue;
    const Box b = DangerBox(*s.thing);
    if (b.minX < catBox_.maxX) continue;
    if (!can || b.minX < canBox.minX) {
      can = &s;
      canBox = b;
    }
  }
  // The first press that clears the nearest can in view: a jump for a bird
  // must be down again before it.
  float canEarliest = kInfinity;
  if (can) {
    float earliest = 0, latest = 0;
    const Approach a = ApproachOf(*can, canBox);
    const bool clears = JumpWindow(a, canBox.maxY - catBox_.minY, jump_, earliest, latest);
    canEarliest = earliest;
    // Early in the span: the cat comes down just behind the can and is ready
    // again soonest, for a can close behind it that is not in view yet; by
    // the timing error later still, so that an early press clears it too.
    const float early = kEarlyMargin + jitter_;
    const float aim = clears && earliest <= latest ? earliest + std::min(early, (latest - earliest) / 2) : latest;
    if (aim + can->late <= half) {
      Tap("MainAction");
      can->acted = now_;
      can->latestPress = float(now_) + latest;
      return;
    }
  }
  // A bird up high, when the jump for it keeps every trash can's own span.
  const float landing = jump_.windUp + jump_.AirTime() + 2 * dt_;
  for (Sighting& s : sightings_) {
    if (s.answer.action != Action::PickUp || s.met || s.acted >= 0 || !Actionable(s)) continue;
    const Box b = DangerBox(*s.thing);
    if (b.minY <= catBox_.maxY || b.maxX < catBox_.minX) continue;  // caught running, or gone by
    float earliest = 0, latest = 0;
    if (!ReachWindow(ApproachOf(s, b), b.minY - catBox_.maxY, jump_, earliest, latest)) continue;
    if ((earliest + latest) / 2 + s.late > half) continue;
    if (latest < 0) continue;
    // A trash can the bot has not reacted to yet, or that comes into view
    // meanwhile: one that came in at the view's edge a reaction time ago must
    // still be clearable after the landing.
    Approach edge;
    edge.closing = LevelClosing();
    edge.gap = view_.maxX - catBox_.maxX - edge.closing * reaction_;
    edge.length = 1 + (catBox_.maxX - catBox_.minX);
    float edgeEarliest = 0, edgeLatest = 0;
    if (JumpWindow(edge, 1, jump_, edgeEarliest, edgeLatest) && edgeEarliest < landing) continue;
    if (canEarliest < landing) continue;
    Tap("MainAction");
    s.acted = now_;
    return;
  }
}

void AutoPlayer::Continue() {
  const Status status = game::GameManagerCat::Instance()->Status();
  if (status == Status::GameOver) gameOver_ = true;
  if (status == Status::GameInProgress && startedAt_ < 0) startedAt_ = now_;
  if (status != Status::LifeLost) {
    lostAt_ = -1;
    return;
  }
  if (lostAt_ < 0) {
    lostAt_ = now_;
    continueLate_ = DrawTimingError();
  }
  if (now_ - lostAt_ >= reaction_ + continueLate_ - 1e-6 && !Holding("MainAction")) {
    Tap("MainAction");
    lostAt_ = now_ + 1;  // again in a second if the run did not go on
  }
}

// The level runs faster for the bonus's time, then drops back at once; a
// player sees it taken and knows how long it lasts.
void AutoPlayer::TookBonus(const Sighting& s) {
  const auto* bonus = eng::ComponentAs<game::SpeedBonus>(s.thing.Get());
  if (!bonus) return;
  bonusEnds_ = now_ + bonus->EffectDuration;
  bonusFactor_ = bonus->SpeedFactor;
}

float AutoPlayer::DrawTimingError() {
  if (jitter_ <= 0) return 0;
  // From the generator's raw words, which every standard library gives alike.
  const float unit = float(timing_() >> 8) / float((1u << 24) - 1);
  return jitter_ * (2 * unit - 1);
}

void AutoPlayer::SampleSpeed() {
  const auto* level = game::LevelManagerCat::Instance().Get();
  speedSamples_.push_back(level ? level->Speed : 0);
}

void AutoPlayer::Tap(const char* button) {
  if (Holding(button)) return;
  for (const char*& slot : held_)
    if (!slot) {
      eng::Input::Press(button);
      slot = button;
      return;
    }
}

bool AutoPlayer::Holding(const char* button) const {
  for (const char* slot : held_)
    if (slot && std::string_view(slot) == button) return true;
  return false;
}

}  // namespace bot
