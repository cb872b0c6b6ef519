// The engine core's speed: per-frame dispatch, waiting and resuming sequences.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "Targets.h"
#include "platform/Engine.h"
#include "platform/time/Sequence.h"

namespace {

// ---- dispatch ----

class Counter : public eng::Component {
 public:
  int n = 0;
  void OnUpdate() override { benchmark::DoNotOptimize(++n); }
};

// The same components, their each-frame hook called from a plain vector.
void BM_BareVirtual2000(benchmark::State& state) {
  eng::Engine engine;
  std::vector<eng::Component*> list;
  for (int i = 0; i < 2000; ++i) list.push_back(eng::CreateObject("c")->Add<Counter>());
  for (auto _ : state)
    for (eng::Component* c : list) c->OnUpdate();
}
BENCHMARK(BM_BareVirtual2000);

void BM_Dispatch2000(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < 2000; ++i) eng::CreateObject("c")->Add<Counter>();
  engine.RunFrame(1.0f / 60);  // first-frame hooks: now all are in the update list
  for (auto _ : state) engine.GetWorld().RunUpdates();
}
BENCHMARK(BM_Dispatch2000);
NL_TARGET("dispatch-2000", "BM_Dispatch2000", "BM_BareVirtual2000", 1.5);

// ---- many sequences waiting ----

class Sleeper : public eng::Component {
 public:
  eng::Sequence Sleep(double seconds) {
    for (;;) co_await eng::Wait(seconds);
  }
};

// A frame of a scene where `count` sequences wait on long timers (an hour or
// more, spread) beside 50 that are due every frame: the waiting ones must cost
// next to nothing.
void WaitingFrame(benchmark::State& state, int count) {
  eng::Engine engine;
  for (int i = 0; i < count; ++i) {
    auto* s = eng::CreateObject("s")->Add<Sleeper>();
    s->StartSequence(s->Sleep(3600.0 + 3600.0 * double(i) / count));
  }
  for (int i = 0; i < 50; ++i) {
    auto* s = eng::CreateObject("s")->Add<Sleeper>();
    s->StartSequence(s->Sleep(0));
  }
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60);
  for (auto _ : state) engine.RunFrame(1.0f / 60);
}
void BM_Waiting1000(benchmark::State& state) { WaitingFrame(state, 1000); }
void BM_Waiting10000(benchmark::State& state) { WaitingFrame(state, 10000); }
BENCHMARK(BM_Waiting1000);
BENCHMARK(BM_Waiting10000);
NL_TARGET("waiting-10k-vs-1k", "BM_Waiting10000", "BM_Waiting1000", 1.5);

// ---- resuming due sequences ----

class Spinner : public eng::Component {
 public:
  eng::Sequence Run() {
    for (;;) co_await eng::Wait(0);
  }
};

// The same through the timer wheel: each waits one frame's time.
class Ticker : public eng::Component {
 public:
  eng::Sequence Run() {
    for (;;) co_await eng::Wait(1.0 / 60);
  }
};

// 1,000 sequences that all come due each frame; the clock moves on by `step`.
template <class Waiter>
void ResumeFrames(benchmark::State& state, double step) {
  eng::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto* w = eng::CreateObject("w")->Add<Waiter>();
    w->StartSequence(w->Run());
  }
  engine.RunFrame(1.0f / 60);
  uint64_t frame = engine.GetClock().Frame();
  double now = engine.GetClock().Now();
  auto& scheduler = engine.GetScheduler();
  for (auto _ : state) {
    now += step;
    scheduler.BeginFrame(++frame, now);
    scheduler.RunSequences();
  }
}
void BM_Resume1000(benchmark::State& state) { ResumeFrames<Spinner>(state, 0); }
void BM_ResumeTimed1000(benchmark::State& state) { ResumeFrames<Ticker>(state, 1.0 / 60); }
BENCHMARK(BM_Resume1000);
BENCHMARK(BM_ResumeTimed1000);

// The least a scheduler can do: resume each handle, which puts itself back in a list.
struct BareTask {
  struct promise_type {
    BareTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> h;
};
std::vector<std::coroutine_handle<>>* g_bareQueue = nullptr;
struct BareRequeue {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { g_bareQueue->push_back(h); }
  void await_resume() const noexcept {}
};
BareTask BareSpin() {
  for (;;) co_await BareRequeue{};
}

void BM_BareResume1000(benchmark::State& state) {
  std::vector<std::coroutine_handle<>> queue, running;
  queue.reserve(1000);
  running.reserve(1000);
  g_bareQueue = &queue;
  std::vector<BareTask> tasks;
  for (int i = 0; i < 1000; ++i) {
    tasks.push_back(BareSpin());
    tasks.back().h.resume();
  }
  for (auto _ : state) {
    std::swap(queue, running);
    for (auto h : running) h.resume();
    running.clear();
  }
  for (auto& t : tasks) t.h.destroy();
}
BENCHMARK(BM_BareResume1000);
NL_TARGET("resume-1000", "BM_Resume1000", "BM_BareResume1000", 2.0);

}  // namespace
