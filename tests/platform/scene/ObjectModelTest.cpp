// Handles, lookups, parenting, transforms, cloning and persistence across scenes.
#include <cstring>
#include <functional>
#include <limits>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/World.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// A component with the kinds of state that cloning and destruction have to get right: a handle to
// an object, a handle to a component and a plain list. OnCreate puts the newest one in Instance,
// as a singleton would, and Derived inherits that.
class Base : public Component {
 public:
  // A handle rather than a pointer, so it reads as none once its component is destroyed instead of
  // dangling.
  static Ref<Base> Instance;
  ObjectRef target;
  Ref<Base> partner;
  std::vector<int> numbers;
  void OnCreate() override { Instance = this; }
};
Ref<Base> Base::Instance;

class Derived : public Base {};

// A second copy of a kept singleton removes its object as it enters.
class SecondCopy : public Component {
 public:
  void OnCreate() override { Destroy(&Object()); }
};

// The constructor of g_registration runs before main, so the types are known when the first test
// starts. Base goes in first because Derived names it as its parent.
struct Registration {
  Registration() {
    TypeRegistry::Get().Add<Base>("Base", [](auto& b) {
      b.Field("target", &Base::target);
      b.Field("partner", &Base::partner);
      b.Field("numbers", &Base::numbers);
    });
    TypeRegistry::Get().Add<Derived, Base>("Derived");
  }
} g_registration;

using ObjectModelTest = testing_support::EngineTest;

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(ObjectModelTest, HandlesReadNoneOnceTheTargetIsDestroyed) {
  auto* o = CreateObject("Manager");
  o->Add<Derived>();
  ASSERT_TRUE(Base::Instance);
  ObjectRef ref = o;
  Destroy(o);
  // Destroy alone must empty the handles; the frame comes later.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(Base::Instance);  // a static instance of a destroyed component
  EXPECT_THROW(Base::Instance->numbers.clear(), MissingReference);
  Frame();
  auto* fresh = CreateObject("Other");  // slots are reused with a new generation
  // Even if Other took Manager's slot, the old handle must not come to life on it.
  EXPECT_FALSE(ref);
  EXPECT_NE(ObjectRef(fresh), ref);
}

TEST_F(ObjectModelTest, LookupsByPathTagNameAndType) {
  auto* gui = CreateObject("GUI");
  auto* canvas = CreateObject("Canvas", gui);
  auto* button = CreateObject("MainActionButton", canvas);
  button->SetTag("Button");
  auto* camera = CreateObject("Camera");
  camera->SetTag("MainCamera");
  camera->Add<Derived>();
  EXPECT_EQ(gui->Find("Canvas/MainActionButton"), button);
  EXPECT_EQ(gui->Find("Canvas/Missing"), nullptr);
  EXPECT_EQ(FindByTag("MainCamera"), camera);
  EXPECT_EQ(world().FindByName("MainActionButton"), button);
  EXPECT_NE(world().FindComponent<Base>(), nullptr);  // a base finds the derived component
  EXPECT_EQ(camera->Get(*TypeRegistry::Get().Find<Base>()), camera->Get<Derived>());
  button->Add<Base>();
  EXPECT_EQ(gui->GetInChildren<Base>(), button->Get<Base>());
  // The search starts at the object itself: button has the component and its parents do not.
  EXPECT_EQ(button->GetInParent<Base>(), button->Get<Base>());
  // Switches the button off through its parent, its own flag untouched. From here a search below
  // GUI needs the true argument to reach it.
  canvas->SetActive(false);
  EXPECT_EQ(gui->GetInChildren<Base>(), nullptr);
  EXPECT_EQ(gui->GetInChildren<Base>(true), button->Get<Base>());
  EXPECT_EQ(world().FindByName("MainActionButton"), nullptr);  // lookups see active objects only
  std::vector<SceneObject*> tagged;
  world().FindAllByTag("MainCamera", tagged);
  EXPECT_EQ(tagged.size(), 1u);
}

// The parent sits at (10, 0, 0), doubles x and y and is turned by 90 degrees. Keeping world
// values, A stays at (1, 1, 0) and its local position has to become (0.5, 4.5, 0). Keeping local
// values, B's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0).
TEST_F(ObjectModelTest, ReparentKeepsWorldOrLocalValues) {
  auto* parent = CreateObject("Parent");
  parent->GetTransform().SetPosition(Vec3(10, 0, 0));
  parent->GetTransform().SetLocalScale(Vec3(2, 2, 1));
  parent->GetTransform().SetLocalEulerAngles(Vec3(0, 0, 90));
  auto* a = CreateObject("A");
  a->GetTransform().SetPosition(Vec3(1, 1, 0));
  a->SetParent(parent, true);
  EXPECT_TRUE(Near(a->GetTransform().Position(), Vec3(1, 1, 0)));
  auto* b = CreateObject("B");
  b->GetTransform().SetPosition(Vec3(1, 0, 0));
  b->SetParent(parent, false);
  EXPECT_TRUE(Near(b->GetTransform().LocalPosition(), Vec3(1, 0, 0)));
  EXPECT_TRUE(Near(b->GetTransform().Position(), Vec3(10, 2, 0)));  // rotated 90 degrees, scaled 2
  EXPECT_TRUE(Near(parent->GetTransform().InverseTransformPoint(b->GetTransform().Position()), Vec3(1, 0, 0)));
  EXPECT_TRUE(Near(b->GetTransform().EulerAngles(), Vec3(0, 0, 90)));
  b->GetTransform().Translate(Vec3(1, 0, 0), Transform::Space::World);
  EXPECT_TRUE(Near(b->GetTransform().Position(), Vec3(11, 2, 0)));
  // One unit, not two: Self follows the object's turn but not the parent's scale.
  b->GetTransform().Translate(Vec3(1, 0, 0), Transform::Space::Self);  // own x points up the world's y
  EXPECT_TRUE(Near(b->GetTransform().Position(), Vec3(11, 3, 0)));
  a->SetParent(nullptr, true);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(Near(a->GetTransform().Position(), Vec3(1, 1, 0)));
}

// A walker that keeps a list of what it found (the bot's hazards) looks again
// only when the tree's changes move: each way the tree changes moves them,
// frames and moves of transforms do not.
TEST_F(ObjectModelTest, TheTreeChangesMoveWithEveryChangeOfTheTreeAndOnlyThen) {
  auto* parent = CreateObject("Parent");
  auto* child = CreateObject("Child", parent);
  Frame();
  // The order counts: the component destroyed is the one added just before, and the child goes
  // last because earlier changes use it.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"an object made", [&] { CreateObject("More"); }},
      {"a component added", [&] { child->Add<Base>(); }},
      {"a component destroyed", [&] { Destroy(child->Get<Base>()); }},
      {"a parent changed", [&] { child->SetParent(nullptr, true); }},
      {"a copy made", [&] { world().Clone(*parent); }},
      {"an object destroyed", [&] { Destroy(child); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    const uint64_t before = world().TreeChanges();
    c.change();
    EXPECT_GT(world().TreeChanges(), before);
  }
  // Taken after a destroy, so the frames below also check that nothing left over from it moves the
  // count. Switching an object off and on must not count either.
  const uint64_t settled = world().TreeChanges();
  parent->GetTransform().SetPosition(Vec3(3, 0, 0));
  parent->SetActive(false);
  parent->SetActive(true);
  Frames(3);
  EXPECT_EQ(world().TreeChanges(), settled);
}

// An object that never turns takes a shorter way to its matrix; it must give
// the very bits of the full product (traces print them), signed zeros too.
TEST_F(ObjectModelTest, TheLocalMatrixIsTheFullProductToTheBit) {
  struct Case {
    Vec3 position, scale;
    Quat rotation;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Quat none(1, 0, 0, 0);
  // Picked where a shorter way could differ. With an infinite y scale the full product has 0 *
  // infinity, which is NaN, beside the infinity in that column, so a shortcut that writes zeros
  // there would show. Quat(1, -0, 0, -0) compares equal to no turn yet has other bits.
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 1}, none},
      {{-0.0f, -3.4f, 5}, {-1, 2, 1}, none},
      {{12.5f, -0.0f, -0.0f}, {0.5f, -0.0f, 3}, none},
      {{inf, 1, 0}, {1, 1, 1}, none},
      {{1, 2, 3}, {1, inf, 1}, none},
      {{-0.0f, 2, 3}, {-1, 1, 1}, Quat(1, -0.0f, 0, -0.0f)},
      {{-7, 0.25f, 2}, {2, 2, 1}, QuatFromEulerDegrees(Vec3(0, 0, 30))},
  };
  auto* o = CreateObject("O");
  for (const Case& c : cases) {
    Transform& t = o->GetTransform();
    t.SetLocalPosition(c.position);
    t.SetLocalScale(c.scale);
    t.SetLocalRotation(c.rotation);
    glm::mat4 full = glm::translate(glm::mat4(1.0f), c.position);
    full *= glm::mat4_cast(c.rotation);
    full = glm::scale(full, c.scale);
    const glm::mat4 got = t.LocalMatrix();
    // Bytes are compared because == takes 0 and -0 as equal and NaN as unequal to itself.
    EXPECT_EQ(std::memcmp(&got, &full, sizeof got), 0)
        << "at " << c.position.x << "," << c.position.y << "," << c.position.z << " scaled " << c.scale.x << ","
        << c.scale.y << "," << c.scale.z;
  }
}

// The world matrix and its inverse are kept between reads; after any change
// up the chain they must be the very bits of the product composed afresh from
// the local values, and of its inverse.
TEST_F(ObjectModelTest, TheKeptWorldMatrixFollowsEveryChangeUpTheChain) {
  auto* top = CreateObject("Top");
  auto* middle = CreateObject("Middle", top);
  auto* leaf = CreateObject("Leaf", middle);
  auto* other = CreateObject("Other");
  other->GetTransform().SetLocalPosition(Vec3(-4, 1, 0));
  leaf->GetTransform().SetLocalPosition(Vec3(1, 2, 0));
  // From the root down, as the products have always been taken.
  std::function<glm::mat4(const SceneObject*)> composed = [&](const SceneObject* o) {
    // Grouped as (top * middle) * leaf. Float products can round differently when grouped another
    // way, so the grouping is part of the expected result.
    const glm::mat4 local = o->GetTransform().LocalMatrix();
    return o->Parent() ? composed(o->Parent()) * local : local;
  };
  // The changes build on one another, and the reads after each leave kept matrices that the next
  // must put out of date. Leaf moves from Middle to Other: then moving Middle must leave it alone,
  // and moving Other must reach it. Once Other is under Top, turning Top has to reach Leaf two
  // levels down.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"the top moved", [&] { top->GetTransform().SetLocalPosition(Vec3(3, -1, 2)); }},
      {"the middle turned", [&] { middle->GetTransform().SetLocalEulerAngles(Vec3(0, 0, 30)); }},
      {"the middle rotated in the world", [&] { middle->GetTransform().SetRotation(QuatFromEulerDegrees(Vec3(0, 0, 45))); }},
      {"the top scaled", [&] { top->GetTransform().SetLocalScale(Vec3(2, -1, 1)); }},
      {"the leaf placed in the world", [&] { leaf->GetTransform().SetPosition(Vec3(5, 5, 0)); }},
      {"the leaf moved", [&] { leaf->GetTransform().Translate(Vec3(1, 0, 0)); }},
      {"the leaf changed parents", [&] { leaf->SetParent(other, false); }},
      {"the old parent moved", [&] { middle->GetTransform().SetLocalPosition(Vec3(9, 9, 9)); }},
      {"the new parent moved", [&] { other->GetTransform().SetLocalPosition(Vec3(0, 7, 0)); }},
      {"the new parent went under the top", [&] { other->SetParent(top, false); }},
      {"the top turned", [&] { top->GetTransform().SetLocalEulerAngles(Vec3(0, 0, -60)); }},
      {"the leaf went to the roots keeping its place", [&] { leaf->SetParent(nullptr, true); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    // Leaf is read first, so its matrix has to come out right before a read of its parents could
    // refresh theirs.
    for (const SceneObject* o : {leaf, middle, other}) {
      const glm::mat4 got = o->GetTransform().WorldMatrix(), want = composed(o);
      EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << o->Name() << " after " << what;
      const Vec3 probe(0.3f, -2, 1);
      const Vec3 local = o->GetTransform().InverseTransformPoint(probe);
      // The w of 1 makes the translation count. The inverse comes from the composed matrix, so a
      // stale kept inverse shows even where the world matrix is right.
      const Vec3 wantLocal(glm::inverse(want) * glm::vec4(probe, 1));
      EXPECT_EQ(std::memcmp(&local, &wantLocal, sizeof local), 0) << o->Name() << " after " << what;
    }
  }
}

// References into the cloned tree must lead to the copies: target to the new Child, partner to its
// component. Outside is not in the tree, so the copy still refers to the original. The values are
// set after Add, so a clone holding defaults would fail.
TEST_F(ObjectModelTest, CloneCopiesCurrentValuesAndRemapsReferencesInsideTheTree) {
  auto* root = CreateObject("Root");
  auto* child = CreateObject("Child", root);
  auto* outside = CreateObject("Outside");
  auto* a = root->Add<Base>();
  auto* b = child->Add<Base>();
  a->target = child;
  a->partner = b;
  a->numbers = {1, 2, 3};
  b->target = outside;
  SceneObject* copy = Clone(*root);
  auto* ca = copy->Get<Base>();
  auto* cb = copy->Find("Child")->Get<Base>();
  EXPECT_EQ(ca->target.Get(), copy->Find("Child"));
  EXPECT_EQ(ca->partner.Get(), cb);
  EXPECT_EQ(cb->target.Get(), outside);
  EXPECT_EQ(ca->numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(ObjectModelTest, KeptObjectsSurviveTheirSceneAndDormantScenesRunNothing) {
  auto* kept = CreateObject("Music");
  auto* child = CreateObject("Source", kept);
  KeepAcrossLoads(child);  // keeps the whole root
  auto* plain = CreateObject("Plain");
  // A handle, as the object itself is gone by the time it is checked.
  ObjectRef plainRef = plain;
  uint32_t first = world().ActiveScene();
  uint32_t next = world().CreateScene("Next");
  // Made ahead of Waiting, so a root that removes itself as the scene is entered stands before one
  // that must still wake: a walk over the roots must not skip the next.
  world().CreateObject("Copy", nullptr, next)->Add<SecondCopy>();
  auto* dormant = world().CreateObject("Waiting", nullptr, next);  // the root after a removed one
  dormant->Add<Base>();
  EXPECT_FALSE(dormant->ActiveInScene());
  EXPECT_EQ(world().FindByName("Waiting"), nullptr);
  // The old scene is unloaded while it is still the active one, and Music has to outlive it before
  // the next scene takes over.
  world().UnloadScene(first);
  world().SetActiveScene(next);
  EXPECT_FALSE(plainRef);
  EXPECT_TRUE(kept->ActiveInScene());
  EXPECT_TRUE(dormant->ActiveInScene());
  EXPECT_EQ(world().SceneName(world().ActiveScene()), "Next");
}

}  // namespace
