// The street's scrolling: a frame of 1,000 pooled copies that move and test
// themselves against the recycle bounds, against the same moves and box tests
// run as one plain loop over the same objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "Targets.h"
#include "app/GameSession.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "world/MovingObject.h"
#include "world/OutOfBoundsRecycle.h"
#include "world/PoolableObject.h"
#include "world/SimpleObjectPooler.h"

namespace {

constexpr int kCopies = 1000;
constexpr float kFrame = 1.0f / 60;

// A running level whose recycle bounds hold every copy for the whole run, and
// a pool of copies as the street makes them (children of the pool's waiting
// object), all in play.
struct Street {
  eng::Engine engine;
  game::LevelManagerCat* level = nullptr;
  std::vector<eng::SceneObject*> copies;

  Street() {
    app::RegisterAllTypes();
    eng::CreateObject("GameManager")->Add<game::GameManagerCat>();
    eng::SceneObject* levelObject = eng::CreateObject("LevelManager");
    levelObject->SetActive(false);
    level = levelObject->Add<game::LevelManagerCat>();
    level->StartingPosition = eng::CreateObject("Start");
    level->InitialSpeed = level->MaximumSpeed = 40;
    level->RecycleBounds = {{0, 0, 0}, {1e7f, 10, 10}};
    levelObject->SetActive(true);

    eng::SceneObject* original = engine.GetWorld().CreateObject("Hazard", nullptr, eng::kSceneTemplates);
    auto* trigger = original->Add<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {1, 1.3f};
    trigger->offset = {0, 0.65f};
    original->Add<game::PoolableObject>()->BoundsBasedOn = game::WaysToDetermineBounds::Collider2D;
    original->Add<game::MovingObject>()->Speed = 2;
    original->Add<game::OutOfBoundsRecycle>();
    auto* pool = eng::CreateObject("Spawner")->Add<game::SimpleObjectPooler>();
    pool->GameObjectToPool = original;
    pool->PoolSize = kCopies;
    engine.RunFrame(kFrame);  // the fill and the level's start
    for (const auto& ref : pool->PooledObjects()) {
      ref.Get()->GetTransform().SetPosition({float(copies.size() % 100), -3.4f, 0});
      ref.Get()->SetActive(true);
      copies.push_back(ref.Get());
    }
    engine.RunFrame(kFrame);  // first-frame hooks: every copy is in the update list
  }
};

void BM_Scroll1000(benchmark::State& state) {
  Street street;
  for (auto _ : state) street.engine.RunFrame(kFrame);
  benchmark::DoNotOptimize(street.copies.front()->GetTransform().Position());
}
BENCHMARK(BM_Scroll1000);

// The same arithmetic on the same transforms and colliders, from a plain list.
void BM_BareScroll1000(benchmark::State& state) {
  Street street;
  struct Entry {
    eng::Transform* transform;
    eng::BoxCollider* box;
    eng::Vec3 direction;
    float speed, acceleration;
  };
  std::vector<Entry> entries;
  for (eng::SceneObject* o : street.copies)
    entries.push_back({&o->GetTransform(), o->Get<eng::BoxCollider>(), {-1, 0, 0}, 2, 0});
  int out = 0;
  for (auto _ : state) {
    const float levelSpeed = street.level->Speed;
    eng::Bounds recycle = street.level->RecycleBounds;
    recycle.Expand(5);
    for (Entry& e : entries) {
      e.transform->Translate(e.direction * (e.speed / 10) * levelSpeed * kFrame, eng::Transform::Space::World);
      e.speed += e.acceleration * kFrame;
      out += !e.box->WorldBounds().Overlaps(recycle);
    }
  }
  benchmark::DoNotOptimize(out);
}
BENCHMARK(BM_BareScroll1000);
NL_TARGET("scroll-1000", "BM_Scroll1000", "BM_BareScroll1000", 2.0);

}  // namespace
