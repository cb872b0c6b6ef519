// The engine's own demo: objects, a timed sequence and delayed calls, run
// headless, with a summary of what happened.
#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/time/Sequence.h"
#include "app/Demo.h"

namespace app {
namespace {

class DemoBlinker : public eng::Component {
 public:
  int blinks = 0;
  int ticks = 0;
  void OnStart() override {
    StartSequence(Blink());
    // The call is made by name, which RunDemo ties to the method when it registers the type; the
    // two strings must match.
    CallLater("Tick", 0.5f);
  }
  void Tick() {
    ++ticks;
    eng::Log::Info("demo: tick " + std::to_string(ticks) + " of '" + Name() + "'");
    // Each tick books the next, so the chain ends after the third, at about 1.5 s.
    if (ticks < 3) CallLater("Tick", 0.5f);
  }
  // The loop has no end of its own; the co_await is what hands control back to the engine between
  // blinks, and without it the first step would never return.
  eng::Sequence Blink() {
    for (;;) {
      Object().SetActive(true);
      ++blinks;
      co_await eng::Wait(0.25);
    }
  }
};

}  // namespace

int RunDemo() {
  eng::TypeRegistry::Get().Add<DemoBlinker>("DemoBlinker", [](auto& b) { b.Op("Tick", &DemoBlinker::Tick); });
  eng::Engine engine;
  auto* root = eng::CreateObject("DemoRoot");
  DemoBlinker* first = root->Add<DemoBlinker>();
  auto* child = eng::CreateObject("DemoChild", root);
  child->Add<DemoBlinker>();
  eng::SceneObject* copy = eng::Clone(*root);
  // 120 frames of 1/60 s make two seconds of game time, enough for all three ticks.
  engine.RunFrames(120, 1.0f / 60.0f);
  std::printf("demo: %zu root objects, clone '%s', %d blinks and %d ticks on the first blinker, game time %.2f s\n",
              engine.GetWorld().RootCount(), copy->Name().c_str(), first->blinks, first->ticks,
              engine.GetClock().Now());
  return 0;
}

}  // namespace app
