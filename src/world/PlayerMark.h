#pragma once
// The arrow over a flier the player flies, so that a new player sees at once
// which figures are theirs: shown from the scene's start, bobbing (still
// under reduced motion), for showSeconds of the run, then faded out over
// fadeSeconds and hidden. Paused or between lives the run's clock holds.
//   {"name": "Mark", "transform": {"position": [0, 1, 0]}, "components": [
//     {"type": "SpriteRenderer", "fields": {"sprite": "sprites/fliers/player_mark", "sortingLayer": 2}},
//     {"type": "PlayerMark"}]}
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {
class SpriteRenderer;
template <class T> class TypeBuilder;
}  // namespace eng

namespace game {

class PlayerMark : public eng::Component {
 public:
  float showSeconds = 3;     // seconds of the run it stays whole
  float fadeSeconds = 0.5f;  // then it fades out over these
  float bobHeight = 0.12f;   // world units it rises and sinks
  float bobPeriod = 0.8f;    // seconds of one bob

  void OnStart() override;
  void OnUpdate() override;
  float RunSeconds() const { return _runSeconds; }

  static void Bind(eng::TypeBuilder<PlayerMark>& type);

 private:
  eng::Vec3 _rest{0, 0, 0};  // its place on the flier
  float _runSeconds = 0;
  float _age = 0;
};

}  // namespace game
