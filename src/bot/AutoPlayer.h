#pragma once
// A player made of code, for proving the street fair: it looks at the running
// game between frames, sees only what lies inside the main camera's view, and
// acts on a thing only once it has been in view for its reaction time. It
// presses the named buttons through the same input queue as the keys, so the
// input router and the cat's own jump timing take them as a player's.
//
// Its policy: the shield of the next shield hazard as soon as the one still at
// the cat has passed; a jump over each trash can, pressed early in the span
// of presses that clear it (the wind-up of the jump clip counted in), so that
// the cat is down again soonest;
// a jump at a bird up high when no trash can could need the cat meanwhile;
// the continue after a lost life. It never presses Pause.
//
// A person also presses early or late: with a timing error each press moves
// by its own draw within that many seconds either way, from a random stream of
// the bot's own (the street's draws stay the same). A trash can's jump is then
// aimed far enough inside its span that the earliest such press still clears.
//
// Each obstacle that reaches the cat is a `Meeting` with its slack: how much
// later than it did the bot could have started the right action and still
// come through.
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bot/JumpCurve.h"
#include "hazards/Hazard.h"
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace eng {
class Component;
class Collider;
class SceneObject;
}  // namespace eng

namespace game {
class CatCharacter;
}

namespace bot {

// A kind is named after the template its copies come from ("TrashCan",
// "Dog"); the bot learns what a hazard wants from the hazard itself.
struct Meeting {
  const char* kind = "";
  const char* answer = "";  // what got or would have got the cat past it (HazardAnswer::Name)
  double time = 0;   // seconds of the run when it reached the cat
  int frame = 0;
  float speed = 0;   // the level's speed then
  float slack = 0;   // seconds; negative: no action in time could have worked
  float gap = -1;    // seconds since the obstacle before it reached the cat; -1 for the first
  bool killed = false;
};

struct Death {
  const char* kind = "unknown";
  bool known = false;  // an obstacle was at the cat
  double time = 0;
  int frame = 0;
  float speed = 0;
  float distance = 0;  // meters run when the life was lost
};

class AutoPlayer {
 public:
  static constexpr float kDefaultReaction = 0.150f;

  // `jitterSeconds`: the largest timing error of a press, either way; `seed`
  // seeds the stream its draws come from.
  explicit AutoPlayer(float reactionSeconds = kDefaultReaction, float jitterSeconds = 0, uint64_t seed = 1);

  // Looks at the game as the last frame left it and presses or releases
  // buttons for the frame about to run, `dt` seconds long.
  void BeforeFrame(float dt);

  // The run is over: game over (the bot does not start a new run).
  bool GameOver() const { return gameOver_; }
  float Reaction() const { return reaction_; }
  float Jitter() const { return jitter_; }
  // When the run first went in progress (the start countdown over); -1 before.
  double StartedAt() const { return startedAt_; }
  double Now() const { return now_; }
  const std::vector<Meeting>& Meetings() const { return meetings_; }
  const std::vector<Death>& Deaths() const { return deaths_; }
  int BirdsCaught() const { return birdsCaught_; }
  // The level's speed every kSampleEvery seconds of the run, from its start.
  static constexpr double kSampleEvery = 1.0;
  const std::vector<float>& SpeedSamples() const { return speedSamples_; }
  // The jump the bot plans with, from the cat on the level (valid once a cat ran).
  const JumpCurve& Jump() const { return jump_; }

 private:
  struct Sighting {
    eng::Ref<eng::Component> thing;  // the hazard or pickup
    const char* kind = "";
    game::HazardAnswer answer;   // a pickup's is PickUp
    bool hazard = false;         // a hazard, not a pickup
    bool bird = false;
    double seen = 0;        // when it was first in view
    double acted = -1;      // when the bot did (or had already done) the right thing for it
    float latestPress = 0;  // trash can: the last press that cleared it, as seen at the press
    bool met = false;       // reached the cat
    bool gone = false;      // passed the cat or left the game
    float lastMinX = 0;
    float closing = 0;      // observed closing speed, units a second
    bool moved = false;     // closing is measured
    float late = 0;         // this action's timing error, seconds (negative: early)
  };
  struct Box {
    float minX, maxX, minY, maxY;
  };

  // What the bot watches: hazards, birds and speed bonuses.
  static bool Watched(const eng::Component& c);
  Sighting SightingOf(eng::Component& c);
  // The kind's name, kept for the run (meetings point at it).
  const char* KindOf(const eng::Component& c);
  void RefreshCandidates();
  void Watch();
  bool ReadCat();
  void PlanShield();
  void PlanJump();
  void Continue();
  void Meet(Sighting& s, const Box& box);
  void NoteDeath();
  // Down before this frame, up before the next.
  void Tap(const char* button);
  bool Holding(const char* button) const;
  void SampleSpeed();
  void TookBonus(const Sighting& s);
  Box DangerBox(const eng::Component& thing) const;
  bool InView(const eng::Component& thing) const;
  bool Actionable(const Sighting& s) const { return now_ - s.seen >= reaction_ + s.late - 1e-6; }
  // A draw in [-jitter, jitter]; 0 without a timing error.
  float DrawTimingError();
  Approach ApproachOf(const Sighting& s, const Box& box) const;
  float LevelClosing() const;

  float reaction_;
  float jitter_;
  std::mt19937 timing_;  // the timing errors' own stream
  double now_ = 0;
  int frame_ = 0;
  float lastDt_ = 0;
  float dt_ = 0;
  bool gameOver_ = false;

  std::vector<eng::Ref<eng::Component>> candidates_;
  std::optional<uint64_t> listedAt_;  // the world's tree changes when the list was made
  std::vector<Sighting> sightings_;
  std::vector<eng::Collider*> colliders_;  // scratch

  // The cat of the current life.
  eng::Ref<game::CatCharacter> cat_;
  Box catBox_{};
  bool catGrounded_ = false;
  bool catJumping_ = false;
  JumpCurve jump_;
  float takeOffDelay_ = 0;  // the jump clip's wind-up
  Box view_{};  // the main camera's view

  const char* held_[3] = {};  // buttons tapped last frame, released this one
  double lostAt_ = -1;          // the life was lost then; continue after the reaction time
  float continueLate_ = 0;      // the continue press's timing error
  double lastArrival_ = -1;
  bool catAlive_ = false;
  float aliveSpeed_ = 0;
  double startedAt_ = -1;  // the run first went in progress then
  double bonusEnds_ = -1;  // a speed bonus the cat took runs out then
  float bonusFactor_ = 1;  // the level's speed while the cat last lived

  std::deque<std::string> kinds_;
  std::vector<Meeting> meetings_;
  std::vector<Death> deaths_;
  int birdsCaught_ = 0;
  std::vector<float> speedSamples_;
};

}  // namespace bot
