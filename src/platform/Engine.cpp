#include "platform/Engine.h"

#include <algorithm>

#include "platform/bridges/AdNetwork.h"
#include "platform/bridges/JavaBridge.h"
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
  // The network goes first: its threads may still post, and the world's
  // components may still ask it things while they are destroyed.
  SetAdNetwork(nullptr);
  javaBridge_.reset();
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

void Engine::SetAdNetwork(std::unique_ptr<AdNetwork> network) {
  if (adNetwork_) RemoveSystem(adNetwork_.get());
  adNetwork_ = std::move(network);
  if (adNetwork_) AddSystem(adNetwork_.get());
}

void Engine::SetJavaBridge(std::unique_ptr<JavaBridge> bridge) { javaBridge_ = std::move(bridge); }

void Engine::RunFrame(float unscaledDelta) {
  clock_.BeginFrame(unscaledDelta);
  scheduler_->BeginFrame(clock_.Frame(), clock_.Now());
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PollInput();
  // After the systems' input step, so that what a lock-step simulation
  // posted for this frame's time is heard in this frame.
  mailbox_.RunPosted();

  world_->RunStarts();

  const float step = clock_.FixedStep();
  physicsAccumulator_ += clock_.Delta();
  // A small tolerance keeps 0.02 s frames from drifting a step late.
  while (physicsAccumulator_ >= step - 1e-7) {
    physicsAccumulator_ -= step;
    clock_.EnterPhysicsStep(step);
    world_->RunPhysicsHooks();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(step);
    clock_.LeavePhysicsStep();
  }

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
