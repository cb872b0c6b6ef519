#include "platform/Engine.h"

#include <algorithm>

#include "platform/scene/Ref.h"

namespace eng {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() {
  g_engine = this;
  scheduler_ = std::make_unique<Scheduler>();
  world_ = std::make_unique<World>(*scheduler_);
  systems_.reserve(8);
}

Engine::~Engine() {
  world_.reset();
  scheduler_.reset();
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Current() {
  if (!g_engine) ThrowMissing("engine (none is running)");
  return *g_engine;
}
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::RunFrame(float unscaledDelta) {
  clock_.BeginFrame(unscaledDelta);
  scheduler_->BeginFrame(clock_.Frame(), clock_.Now());
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PollInput();

  world_->RunStarts();

  const float step = clock_.FixedStep();
  physicsAccumulator_ += clock_.Delta();
  // A small tolerance keeps 0.02 s frames from drifting a step late.
  int steps = 0;
  while (physicsAccumulator_ >= step - 1e-7 && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= step;
    ++steps;
    clock_.EnterPhysicsStep(step);
    world_->RunPhysicsHooks();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(step);
    clock_.LeavePhysicsStep();
  }
  // The time beyond the cap is dropped: a long frame slows the simulation
  // down rather than making every later frame longer still.
  if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ >= step) physicsAccumulator_ = 0;

  world_->RunUpdates();

  scheduler_->RunDelayedCalls();
  scheduler_->RunSequences();

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(clock_.Delta());
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw();

  scheduler_->RunEndOfFrame();
  world_->CollectGarbage();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void Engine::RunFrames(int count, float unscaledDelta) {
  for (int i = 0; i < count; ++i) RunFrame(unscaledDelta);
}

}  // namespace eng
