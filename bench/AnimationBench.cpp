// Animation speed: animators with sprite frames and one event each, at 200
// and at 2,000; the cost per animator must not grow with their number, nor
// stray far from the same clip sampling done over plain arrays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Targets.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class BenchSprite : public eng::Sprite {
 public:
  explicit BenchSprite(std::string path) { path_ = std::move(path); }
};

// Receives the clip's event.
class Stepper : public eng::Component {
 public:
  int steps = 0;
  void Step() { benchmark::DoNotOptimize(++steps); }
};

void Prepare() {
  eng::RegisterAnimationTypes();
  eng::TypeRegistry::Get().Add<Stepper>("BenchStepper", [](auto& b) { b.Op("Step", &Stepper::Step); });
  eng::AnimationLibrary::Clear();
  eng::AnimationLibrary::SetSpriteLoader(
      [](const std::string& path) -> eng::SpriteRef { return std::make_shared<BenchSprite>(path); });
  eng::AnimationLibrary::Provide("bench/run", R"({"loop": true, "frameRate": 12,
    "frames": ["r0", "r1", "r2", "r3", "r4", "r5"], "events": [{"time": 0.2, "call": "Step"}]})");
  eng::AnimationLibrary::Provide("bench/runner", R"({"parameters": [{"name": "speed", "type": "float", "default": 1}],
    "layers": [{"states": [{"name": "Run", "clip": "bench/run", "speedParameter": "speed"}]}]})");
}

void Animators(benchmark::State& state, int count) {
  eng::Engine engine;  // the animation library belongs to it
  Prepare();
  eng::AnimationSystem animation;
  engine.AddSystem(&animation);
  for (int i = 0; i < count; ++i) {
    eng::SceneObject* o = eng::CreateObject("runner");
    o->SetActive(false);
    o->Add<eng::SpriteRenderer>();
    o->Add<Stepper>();
    auto* c = o->Add<eng::AnimationController>();
    c->controller = "bench/runner";
    o->SetActive(true);
    c->Play("Run", 0, float(i) / float(count));  // spread the events over the frames
  }
  engine.RunFrames(30, 1.0f / 60);
  for (auto _ : state) animation.Animate(1.0f / 60);
  engine.RemoveSystem(&animation);
  eng::AnimationLibrary::Clear();
  eng::AnimationLibrary::SetSpriteLoader(nullptr);
}

// The animators' work over plain arrays of time and speed: advance, wrap in
// the clip, pick the frame and store it when it changed in sprite renderers
// made as the animators' are, and call the event's receiver when its time is passed.
void BM_BareClipSampling2000(benchmark::State& state) {
  const int count = 2000;
  eng::Engine engine;
  Prepare();
  const auto clip = eng::AnimationLibrary::LoadClip("bench/run");
  std::vector<eng::SpriteRenderer*> renderers;
  std::vector<Stepper*> receivers;
  std::vector<double> time(static_cast<size_t>(count), 0.0);
  std::vector<float> speed(static_cast<size_t>(count), 1.0f);
  std::vector<const eng::FrameValue*> shown(static_cast<size_t>(count), nullptr);
  for (int i = 0; i < count; ++i) {
    eng::SceneObject* o = eng::CreateObject("runner");
    o->SetActive(false);
    renderers.push_back(o->Add<eng::SpriteRenderer>());
    receivers.push_back(o->Add<Stepper>());
    o->SetActive(true);
    time[size_t(i)] = clip->length * double(i) / double(count);
  }
  const double eventAt = clip->events.at(0).time;
  const float delta = 1.0f / 60;
  for (auto _ : state) {
    for (size_t i = 0; i < size_t(count); ++i) {
      const double from = clip->LocalTime(time[i]);
      time[i] += double(delta) * double(speed[i]);
      const double to = clip->LocalTime(time[i]);
      const eng::FrameValue* frame = clip->FrameAt(to);
      if (frame != shown[i]) {
        shown[i] = frame;
        renderers[i]->sprite = frame->As<eng::Sprite>();
      }
      const bool passed = to >= from ? (eventAt >= from && eventAt < to) : (eventAt >= from || eventAt < to);
      if (passed) receivers[i]->Step();
    }
  }
  eng::AnimationLibrary::Clear();
  eng::AnimationLibrary::SetSpriteLoader(nullptr);
}

void BM_Animators200(benchmark::State& state) { Animators(state, 200); }
void BM_Animators2000(benchmark::State& state) { Animators(state, 2000); }
BENCHMARK(BM_Animators200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animators2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareClipSampling2000)->Unit(benchmark::kMicrosecond);
NL_TARGET("animators-2000", "BM_Animators2000", "BM_Animators200", 10.5);
NL_TARGET("animators-2000-vs-bare", "BM_Animators2000", "BM_BareClipSampling2000", 1.30);

}  // namespace
