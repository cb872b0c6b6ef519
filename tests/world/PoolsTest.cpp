// Pools and pooled copies: the fill, the names, which copy a request gets,
// growth, warnings, the lifetime timer and the bounds sources.
#include <gtest/gtest.h>

#include "platform/base/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "world/MultipleObjectPooler.h"
#include "world/SimpleObjectPooler.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

// Fills pools from templates, asks them for copies and checks which copy comes back, when the pool
// grows and what it logs or records. The two helpers build a pool and run the frame that fills it,
// so a test starts with the copies waiting and inactive. A copy counts as free while it is
// inactive: the tests activate copies to use them up and deactivate them to give them back. The
// later tests cover the copy itself, with its lifetime timer and the source of its size.
class PoolsTest : public WorldTest {
 protected:
  // The settings are written after Add and before the frame, because the fill reads them on that
  // frame. A null original is allowed and gives an empty pool.
  game::SimpleObjectPooler* SimplePool(eng::SceneObject* original, int size, bool canExpand = true) {
    auto* pool = world().CreateObject("Pool")->Add<game::SimpleObjectPooler>();
    pool->GameObjectToPool = original;
    pool->PoolSize = size;
    pool->PoolCanExpand = canExpand;
    Frame();  // the fill, on the pool's first frame
    return pool;
  }
  // The two lists are matched by index: sizes[i] is the number of copies made from originals[i].
  // They may differ in length.
  game::MultipleObjectPooler* MultiplePool(std::vector<eng::ObjectRef> originals, std::vector<int32_t> sizes) {
    auto* pool = world().CreateObject("Pool")->Add<game::MultipleObjectPooler>();
    pool->GameObjectsToPool = std::move(originals);
    pool->PoolSize = std::move(sizes);
    Frame();
    return pool;
  }
  // Names in list order, which is also the order of creation. Expects every pooled copy to be
  // alive.
  static std::vector<std::string> Names(const game::ObjectPooler& pool) {
    std::vector<std::string> names;
    for (const auto& ref : pool.PooledObjects()) names.push_back(ref.Get()->Name());
    return names;
  }
};

TEST_F(PoolsTest, TheFillClonesDeactivatesAndParentsNamedCopies) {
  eng::SceneObject* can = MakeTemplate("TrashCan", 2);
  auto* pool = SimplePool(can, 3);
  EXPECT_EQ(Names(*pool), (std::vector<std::string>{"TrashCan-0", "TrashCan-1", "TrashCan-2"}));
  ASSERT_NE(pool->WaitingPool(), nullptr);
  EXPECT_EQ(pool->WaitingPool()->Name(), "[SimpleObjectPooler] Pool");
  for (const auto& ref : pool->PooledObjects()) {
    EXPECT_FALSE(ref.Get()->ActiveSelf());
    EXPECT_EQ(ref.Get()->Parent(), pool->WaitingPool());
    // The 2 is the width given to MakeTemplate. Size is worked out on enabling, so finding it on
    // an inactive copy means the copy was enabled once before the pool put it to sleep.
    EXPECT_EQ(ref.Get()->Get<game::PoolableObject>()->Size.x, 2) << "creation and enable hooks ran in the clone";
  }
  EXPECT_TRUE(records.Of("pool").empty()) << "the fill itself is not growth";
}

// Growth takes the next index for the name and returns the new copy inactive, like any other. The
// record's count is the pool's size after growing, here 4.
TEST_F(PoolsTest, ASimplePoolGivesTheLowestFreeCopyAndGrowsOnlyIfAllowed) {
  auto* pool = SimplePool(MakeTemplate("T"), 3);
  for (const auto& ref : pool->PooledObjects()) ref.Get()->SetActive(true);
  eng::SceneObject* fourth = pool->GetPooledGameObject();
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->Name(), "T-3");
  EXPECT_FALSE(fourth->ActiveSelf());
  ASSERT_EQ(records.Of("pool").size(), 1u);
  EXPECT_EQ(records.Of("pool")[0].Text("object"), "T-3");
  EXPECT_EQ(records.Of("pool")[0].Number("count"), 4);

  pool->PooledObjects()[2].Get()->SetActive(false);
  pool->PooledObjects()[1].Get()->SetActive(false);
  // T-3 was never activated, so indices 1, 2 and 3 are all free and the lowest wins.
  EXPECT_EQ(pool->GetPooledGameObject(), pool->PooledObjects()[1].Get());
  // Handing out a copy does not reserve it. A caller must activate it before asking again, or two
  // users share one object.
  EXPECT_EQ(pool->GetPooledGameObject(), pool->PooledObjects()[1].Get()) << "still inactive: handed out again";

  pool->PoolCanExpand = false;
  for (const auto& ref : pool->PooledObjects()) ref.Get()->SetActive(true);
  EXPECT_EQ(pool->GetPooledGameObject(), nullptr);
}

TEST_F(PoolsTest, ASimplePoolWithoutTemplateWarnsForEveryAttemptedCopy) {
  auto* pool = SimplePool(nullptr, 4);
  const char* text = "The Pool ObjectPooler doesn't have any GameObjectToPool defined.";
  // One warning for each of the four copies the fill tried to make. The count is read before the
  // request below, since that request tries to grow the pool and is an attempt of its own.
  EXPECT_EQ(log.Count(text), 4);
  EXPECT_EQ(pool->GetPooledGameObject(), nullptr);
  EXPECT_TRUE(pool->PooledObjects().empty());
}

// The number in a name is the copy's index in the whole pool, not within its template: after A-0
// to A-2 and no B, the first C is C-3. The counter belongs to the pool, so each case starts again
// at 0.
TEST_F(PoolsTest, AMultiplePoolFillsTemplatesWithASizeInOrderOnOneCounter) {
  struct Case {
    std::vector<int32_t> sizes;
    std::vector<std::string> names;
  } cases[] = {
      {{3, 0, 2}, {"A-0", "A-1", "A-2", "C-3", "C-4"}},
      {{1, 2}, {"A-0", "B-1", "B-2"}},  // shorter than the template list: C gets none
      {{}, {}},
  };
  eng::ObjectRef a = MakeTemplate("A"), b = MakeTemplate("B"), c = MakeTemplate("C");
  for (const auto& test : cases) {
    auto* pool = MultiplePool({a, b, c}, test.sizes);
    EXPECT_EQ(Names(*pool), test.names);
    // The waiting object is made even when the sizes are empty and the pool holds no copies.
    EXPECT_EQ(pool->WaitingPool()->Name(), "[MultipleObjectPooler] Pool");
  }
}

TEST_F(PoolsTest, AMultiplePoolPicksFreeCopiesAtRandomAndGrowsWhenItMisses) {
  eng::ObjectRef a = MakeTemplate("A"), b = MakeTemplate("B");
  auto* pool = MultiplePool({a, b}, {2, 2});
  // A-0, A-1 and B-2 are in use, which leaves B-3 as the only free copy.
  for (size_t i = 0; i < 3; ++i) pool->PooledObjects()[i].Get()->SetActive(true);
  eng::SceneObject* free = pool->PooledObjects()[3].Get();
  // One free copy in four: the n + 1 = 5 picks all miss it with (3/4)^5, about 0.24.
  pool->PoolCanExpand = false;
  // Zero means no missing seed found yet, which is why the seeds start at 1.
  int misses = 0, missingSeed = 0;
  const int tries = 400;
  for (int seed = 1; seed <= tries; ++seed) {
    // Each try has its own fixed seed, so the whole series repeats exactly from run to run. No
    // copy is activated inside the loop, so every try meets the same pool.
    eng::Random::Seed(uint64_t(seed));
    eng::SceneObject* copy = pool->GetPooledGameObject();
    if (!copy && !missingSeed) missingSeed = seed;
    misses += copy == nullptr;
    if (copy) {
      EXPECT_EQ(copy, free);
    }
  }
  // About 0.24 x 400 = 95 misses are expected, and the limits of 50 and 150 leave wide room on
  // both sides. A pool that searched for the free copy would never miss and fails the lower limit.
  EXPECT_GT(misses, tries / 8);
  EXPECT_LT(misses, tries * 3 / 8);

  pool->PoolCanExpand = true;
  // The same seed on the same pool repeats the picks that missed, so the only difference now is
  // that growth is allowed.
  eng::Random::Seed(uint64_t(missingSeed));
  eng::SceneObject* grown = pool->GetPooledGameObject();
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, free) << "a miss grows the pool although a copy is free";
  EXPECT_EQ(pool->PooledObjects().size(), 5u);
  EXPECT_EQ(records.Of("pool").size(), 1u);
}

// With no sizes the fill makes nothing, and the first request creates A-0 through growth, which is
// on by default.
TEST_F(PoolsTest, AnEmptyMultiplePoolGoesToItsGrowthRule) {
  eng::ObjectRef a = MakeTemplate("A");
  auto* pool = MultiplePool({a}, {});
  eng::SceneObject* copy = pool->GetPooledGameObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "A-0");
  pool->PoolCanExpand = false;
  // Without this the single copy would still be free, and every pick would hit it.
  copy->SetActive(true);
  EXPECT_EQ(pool->GetPooledGameObject(), nullptr);
}

// Unlike the simple pool, which warns for each attempted copy, this one warns once per pool,
// however many requests follow.
TEST_F(PoolsTest, NoTemplatesOrAnEmptyEntryClonesNothingWithOneWarning) {
  auto* none = MultiplePool({}, {});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(none->GetPooledGameObject(), nullptr);
  EXPECT_EQ(Warnings("MultipleObjectPooler has no GameObjectsToPool"), 1);

  auto* holed = MultiplePool({nullptr}, {3});
  // The empty entry asks for three copies and leaves no null placeholders in the list. Its one
  // warning covers both the fill and the five requests.
  EXPECT_TRUE(holed->PooledObjects().empty());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(holed->GetPooledGameObject(), nullptr);
  EXPECT_EQ(Warnings("has an empty entry in GameObjectsToPool"), 1);
}

TEST_F(PoolsTest, ARequestByNameGivesAFreeCopyOfThatNameOrAPlainClone) {
  eng::ObjectRef a = MakeTemplate("A"), b = MakeTemplate("B");
  auto* pool = MultiplePool({a, b}, {1, 1});
  // The shared counter makes the second copy B-1, not B-0.
  EXPECT_EQ(pool->GetPooledGameObjectOfType("B-1"), pool->PooledObjects()[1].Get());
  EXPECT_EQ(pool->GetPooledGameObjectOfType("B"), nullptr) << "names match exactly";
  pool->PooledObjects()[1].Get()->SetActive(true);
  eng::SceneObject* clone = pool->GetPooledGameObjectOfType("B-1");
  ASSERT_NE(clone, nullptr);
  // The clone is made from the copy that is in use, so the suffix follows the full name B-1 and
  // not the template's name.
  EXPECT_EQ(clone->Name(), "B-1" + std::string(eng::kCloneSuffix));
  EXPECT_TRUE(clone->ActiveSelf()) << "the clone is not deactivated";
  EXPECT_NE(clone->Parent(), pool->WaitingPool());
  // The clone joins the list as a third entry although it lies outside the waiting object.
  EXPECT_EQ(pool->PooledObjects().size(), 3u);
}

TEST_F(PoolsTest, ALifetimeTimerIsReplacedOnReactivationAndRecordsItsEnd) {
  eng::SceneObject* original = MakeTemplate("Puff");
  // Set on the template before the fill, so that the copy is cloned with it.
  original->Get<game::PoolableObject>()->LifeTime = 2;
  auto* pool = SimplePool(original, 1);
  eng::SceneObject* copy = pool->GetPooledGameObject();
  copy->SetActive(true);
  Frames(60);  // 1 s
  copy->SetActive(false);
  copy->SetActive(true);
  Frames(90);  // 2.5 s after the first activation, 1.5 s after the second
  EXPECT_TRUE(copy->ActiveSelf()) << "the first timer was cancelled";
  // The second timer is due 2 s after reactivation. Another 30 frames would end right on that
  // moment, and the extra one keeps rounding from deciding the result.
  Frames(31);
  EXPECT_FALSE(copy->ActiveSelf());
  const auto recycled = records.Of("recycle");
  // Switching the copy off by hand after the first second leaves no record; only the timer's end
  // does.
  ASSERT_EQ(recycled.size(), 1u);
  EXPECT_EQ(recycled[0].Text("cause"), "lifetime");
  EXPECT_EQ(recycled[0].Text("object"), "Puff-0");
  EXPECT_EQ(recycled[0].Text("template"), "Puff");
}

TEST_F(PoolsTest, SizeIsTheScaledBoundsAndZeroForUndefined) {
  eng::SceneObject* o = world().CreateObject("Box");
  o->SetActive(false);
  o->Add<eng::BoxCollider3D>()->size = {2, 1, 1};
  auto* poolable = o->Add<game::PoolableObject>();
  o->GetTransform().SetLocalScale({1.5f, 2, 1});
  o->SetActive(true);
  // The collider's 2 x 1 is multiplied by the scale of 1.5 and 2, giving 3 and 2.
  EXPECT_FLOAT_EQ(poolable->Size.x, 3);
  EXPECT_FLOAT_EQ(poolable->Size.y, 2);
  o->SetActive(false);
  poolable->BoundsBasedOn = game::WaysToDetermineBounds::Undefined;
  // Size is refreshed on enabling, so the new bounds source takes effect only through this switch
  // off and on. It must then clear the old 3 and 2 to zero.
  o->SetActive(true);
  EXPECT_EQ(poolable->Size, eng::Vec3(0, 0, 0));
  EXPECT_EQ(poolable->GetBounds(), eng::Bounds{});
}

TEST_F(PoolsTest, AMissingBoundsSourceIsAnErrorOfTheEnableStep) {
  using W = game::WaysToDetermineBounds;
  struct Case {
    W way;
    const char* text;
  } cases[] = {
      {W::Collider, "The PoolableObject Copy is set as having Collider based bounds but no Collider component can be found."},
      {W::Collider2D, "The PoolableObject Copy is set as having Collider2D based bounds but no Collider2D component can be found."},
      {W::Renderer, "The PoolableObject Copy is set as having Renderer based bounds but no Renderer component can be found."},
  };
  for (const auto& test : cases) {
    eng::SceneObject* o = world().CreateObject("Copy");
    o->SetActive(false);
    auto* poolable = o->Add<game::PoolableObject>();
    poolable->BoundsBasedOn = test.way;
    poolable->LifeTime = 0.1f;
    // A marker value: finding 7 afterwards shows that the enable step stopped before it wrote a
    // size.
    poolable->Size = {7, 7, 7};
    o->SetActive(true);
    EXPECT_TRUE(log.ContainsError(test.text)) << test.text;
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(poolable->Size, eng::Vec3(7, 7, 7));
    // Twelve frames are 0.2 s, twice the lifetime, so a timer that had been started would have
    // ended by now.
    Frames(12);
    EXPECT_TRUE(o->ActiveSelf()) << "no lifetime timer was set";
  }
}

TEST_F(PoolsTest, TheBoundsChoicePrefersA2DColliderThenA3DOneThenTheRenderer) {
  using W = game::WaysToDetermineBounds;
  struct Case {
    bool renderer, collider3d, collider2d;
    W expected;
  } cases[] = {
      {false, false, false, W::Undefined}, {true, false, false, W::Renderer},
      {true, true, false, W::Collider},    {true, true, true, W::Collider2D},
      {false, false, true, W::Collider2D},
  };
  for (const auto& test : cases) {
    eng::SceneObject* o = world().CreateObject("Choice", nullptr, eng::kSceneTemplates);
    if (test.renderer) o->Add<eng::SpriteRenderer>();
    if (test.collider3d) o->Add<eng::BoxCollider3D>();
    if (test.collider2d) o->Add<eng::BoxCollider>();
    auto* bounds = o->Add<game::ObjectBounds>();
    EXPECT_EQ(bounds->BoundsBasedOn, W::Collider) << "the default";
    // The first case has no source at all, so Reset must replace the default Collider with
    // Undefined rather than leave it standing.
    bounds->Reset();
    EXPECT_EQ(bounds->BoundsBasedOn, test.expected);
  }
}

}  // namespace
}  // namespace world_test
