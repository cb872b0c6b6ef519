// Scene and template files: what the loader builds, and how it fails.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsBody3D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/scene/SceneLoaderProbe.h"

using namespace eng;
using scene_loader_test::Marker;
using scene_loader_test::Probe;

namespace {

// Fixture for the tests below. Googletest makes a new one for each test, so the base constructor
// has zeroed the Probe hook counters and set the asset root to the fixtures before a test body
// runs.
class SceneLoaderTest : public scene_loader_test::FixtureAssetsTest {
 protected:
  // Builds the asset at the path into a scene of its own and leaves it dormant. A test must pass
  // scene_ to SetActiveScene before it can look up the objects by name.
  void Build(const std::string& path) {
    uint32_t id = world().CreateScene(path);
    std::string error;
    // An EXPECT records a failed build with the loader's message but does not stop the test. The
    // callers' ASSERT_NE on the first object they look up is what ends the test before a null
    // pointer is used.
    EXPECT_TRUE(SceneLoader::BuildAsset(world(), path, id, error)) << error;
    scene_ = id;
  }
  // Id of the scene that Build made last, kept because SetActiveScene takes the id and not the
  // path.
  uint32_t scene_ = 0;
};

// The test has two halves around SetActiveScene. Before it, the objects are built but no hook has
// run and the name lookup does not find them. After it, the whole scene is there, with values and
// references filled in.
TEST_F(SceneLoaderTest, BuildsEveryValueDormantAndEntersWhole) {
  Build("scenes/First");
  EXPECT_EQ(Probe::created, 0);  // dormant: no hook ran
  EXPECT_EQ(world().FindByName("Manager"), nullptr);
  world().SetActiveScene(scene_);

  SceneObject* manager = world().FindByName("Manager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Tag(), "MainCamera");
  EXPECT_EQ(manager->Layer(), 9);
  EXPECT_EQ(manager->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  // The angle is compared with a tolerance because it may come back from the stored rotation with
  // a rounding error. The position and scale are small whole numbers, which a float holds exactly.
  EXPECT_NEAR(manager->GetTransform().LocalEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(manager->GetTransform().LocalScale(), Vec3(2, 3, 1));

  Probe* p = manager->Get<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "boss");
  EXPECT_EQ(p->offset, Vec3(1, 2, 0));
  EXPECT_EQ(p->tint.a, 1.0f);
  EXPECT_EQ(p->tint.g, 0.5f);
  EXPECT_EQ(p->steps, (std::vector<int>{3, 1, 2}));
  // Two kinds of reference are checked: target is an ObjectRef and gives the object itself, while
  // partner is a Ref<Probe> and gives the component on the object.
  EXPECT_EQ(p->target.Get(), world().FindByName("Target"));
  EXPECT_EQ(p->partner.Get(), world().FindByName("Partner")->Get<Probe>());  // a forward reference
  EXPECT_FALSE(manager->Get<Marker>()->Enabled());

  // This child is inactive by its own flag, and its Probe has its fields and references set all
  // the same. OnCreate has not run for it, which is why the count at the end of the test leaves it
  // out.
  SceneObject* hidden = manager->ChildNamed("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(hidden->Layer(), 8);
  EXPECT_EQ(hidden->Get<Probe>()->partner.Get(), p);  // a component by its own id

  // Manager, Partner, and the lamp copy with its light: the hidden probe waits.
  EXPECT_EQ(Probe::created, 4);
}

// Checks that a template used inside a scene becomes a separate copy. The entry's overrides land
// on the copy, the values it does not mention stay as the template has them, and references inside
// the template point into the copy.
TEST_F(SceneLoaderTest, TemplateInPlaceTakesOverridesAndPointsIntoItsCopy) {
  Build("scenes/First");
  world().SetActiveScene(scene_);
  SceneObject* lamp = world().FindByName("Corner Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->Parent(), nullptr);
  EXPECT_EQ(lamp->GetTransform().LocalPosition(), Vec3(5, 0, 0));  // overridden
  EXPECT_EQ(lamp->GetTransform().LocalScale(), Vec3(1, 2, 1));     // from the template
  EXPECT_EQ(lamp->Tag(), "Hazard");
  Probe* probe = lamp->Get<Probe>();
  EXPECT_EQ(probe->count, 99);
  EXPECT_EQ(probe->label, "lamp");
  EXPECT_EQ(probe->target.Get(), world().FindByName("Target"));
  EXPECT_EQ(lamp->ComponentCount(), 1u);  // the override set fields, it added nothing

  SceneObject* light = lamp->ChildNamed("Light");
  ASSERT_NE(light, nullptr);
  // The target must be the lamp in the scene. A plain copy of the pointer would lead back to the
  // template's own lamp, whose Light is checked at the end of the test to still point at that one.
  EXPECT_EQ(light->Get<Probe>()->target.Get(), lamp);
  EXPECT_EQ(light->Get<Probe>()->partner.Get(), probe);
  EXPECT_NE(lamp->ChildNamed("Extra"), nullptr);

  // The template is a real object tree that stays loaded but is not active in a scene. Its count
  // is still 1 although the copy was set to 99, so the override did not write through to the
  // template.
  SceneObject* original = Assets::Template("templates/Lamp");
  ASSERT_NE(original, nullptr);
  EXPECT_FALSE(original->ActiveInScene());
  EXPECT_EQ(original->Get<Probe>()->count, 1);
  EXPECT_EQ(Assets::Template("templates/Lamp"), original);  // cached
  EXPECT_EQ(original->ChildNamed("Light")->Get<Probe>()->target.Get(), original);
}

// A lamp post holds a lamp, which is a template too, so its inner references have to survive more
// than one level of copying. The test checks this for a scene entry and for a Clone made at run
// time.
TEST_F(SceneLoaderTest, NestedTemplatesAndClonesOfATemplate) {
  Build("scenes/Second");
  world().SetActiveScene(scene_);
  SceneObject* post = world().FindByName("LampPost");
  ASSERT_NE(post, nullptr);
  // Find takes a path of names relative to the object it is called on, so the path starts at the
  // child Lamp and leaves out LampPost itself.
  SceneObject* light = post->Find("Lamp/Light");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Get<Probe>()->target.Get(), post->ChildNamed("Lamp"));
  EXPECT_EQ(post->ChildNamed("Lamp")->GetTransform().LocalPosition(), Vec3(0, 3, 0));

  // The template is dormant but its clone is live at once, without a scene load. The target below
  // is compared with the clone's own Lamp, so a reference left on the template or on the post in
  // the scene would fail.
  SceneObject* copy = Clone(*Assets::Template("templates/LampPost"));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ActiveInScene());
  EXPECT_EQ(copy->Find("Lamp/Light")->Get<Probe>()->target.Get(), copy->ChildNamed("Lamp"));
}

// A component entry with a path is applied to the descendant it names. If that object already has
// the component, the given fields are set over the template's values; if not, the component is
// added. A path that leads nowhere fails the build.
TEST_F(SceneLoaderTest, ATemplateEntrySetsADescendantsComponentByPath) {
  const uint32_t id = world().CreateScene("Path");
  std::string error;
  // Target is an object of the scene with id 7, outside the template. The Probe entry changes
  // count and target on the existing Light, and partner is left out on purpose to show that it
  // keeps the template's reference.
  ASSERT_TRUE(SceneLoader::Build(world(), "path.json", R"({"objects": [
    {"name": "Target", "id": 7},
    {"template": "templates/LampPost", "components": [
      {"type": "Probe", "path": "Lamp/Light", "fields": {"count": 5, "target": {"ref": 7}}},
      {"type": "Marker", "path": "Lamp"}]}]})",
                                 id, error))
      << error;
  world().SetActiveScene(id);
  SceneObject* post = world().FindByName("LampPost");
  ASSERT_NE(post, nullptr);
  Probe* light = post->Find("Lamp/Light")->Get<Probe>();
  EXPECT_EQ(light->count, 5);
  EXPECT_EQ(light->target.Get(), world().FindByName("Target")) << "a scene object the template could not name";
  EXPECT_EQ(light->partner.Get(), post->ChildNamed("Lamp")->Get<Probe>()) << "the rest as the template has it";
  EXPECT_NE(post->ChildNamed("Lamp")->Get<Marker>(), nullptr) << "a component the path's object lacked is added";
  // The Marker went to Lamp and must not turn up on the entry's root as well.
  EXPECT_EQ(post->Get<Marker>(), nullptr);

  // The failing build gets a scene of its own, so that the object count of zero below is not mixed
  // up with the lamp post built above.
  const uint32_t bad = world().CreateScene("BadPath");
  EXPECT_FALSE(SceneLoader::Build(world(), "bad.json",
                                  R"({"objects": [{"template": "templates/LampPost", "components": [
                                      {"type": "Probe", "path": "Lamp/Dark"}]}]})",
                                  bad, error));
  EXPECT_NE(error.find("no object at the path \"Lamp/Dark\""), std::string::npos) << error;
  // No frame has run since the failure, so the objects of a failed build must stop counting for
  // the scene straight away, without waiting for the end of the frame.
  EXPECT_EQ(world().CountObjects(bad), 0u);
}

// A child entry with a path is attached below the descendant it names, and one without a path goes
// under the entry's root. The test also refers from Moth to id 4, which belongs to a sibling that
// comes later in the text.
TEST_F(SceneLoaderTest, ATemplateEntrysChildGoesUnderADescendantByPath) {
  const uint32_t id = world().CreateScene("ChildPath");
  std::string error;
  ASSERT_TRUE(SceneLoader::Build(world(), "children.json", R"({"objects": [
    {"template": "templates/LampPost", "children": [
      {"name": "Moth", "path": "Lamp/Light", "id": 3, "components": [{"type": "Probe", "fields": {"target": {"ref": 4}}}],
       "children": [{"name": "Wing"}]},
      {"name": "Sign", "id": 4}]}]})",
                                 id, error))
      << error;
  world().SetActiveScene(id);
  SceneObject* post = world().FindByName("LampPost");
  ASSERT_NE(post, nullptr);
  SceneObject* moth = post->Find("Lamp/Light/Moth");
  ASSERT_NE(moth, nullptr) << "the child goes under the path's object";
  // Moth must be moved under Light, not put there in addition to a place under the root.
  EXPECT_EQ(post->ChildNamed("Moth"), nullptr);
  EXPECT_NE(moth->ChildNamed("Wing"), nullptr) << "its own children stay under it";
  EXPECT_EQ(moth->Get<Probe>()->target.Get(), post->ChildNamed("Sign")) << "a child without a path stays at the root";

  // The first text has a path that does not exist in the template. The other two use a path where
  // there is no template entry around the child: under a plain object and at the top level.
  for (const char* text : {R"({"objects": [{"template": "templates/LampPost", "children": [{"name": "M", "path": "Lamp/Dark"}]}]})",
                           R"({"objects": [{"name": "A", "children": [{"name": "M", "path": "B"}]}]})",
                           R"({"objects": [{"name": "M", "path": "B"}]})"}) {
    const uint32_t bad = world().CreateScene("BadChildPath");
    EXPECT_FALSE(SceneLoader::Build(world(), "bad.json", text, bad, error)) << text;
    // One check serves all three texts, so it accepts either message. It does not tell which text
    // gave which message.
    EXPECT_TRUE(error.find("no object at the path \"Lamp/Dark\"") != std::string::npos ||
                error.find("only for a child of a template entry") != std::string::npos)
        << error;
    EXPECT_EQ(world().CountObjects(bad), 0u);
  }
}

// The entry removes the template's Light and adds a child of the same name in its place. The
// removal must not take the new child with it, and the path "Lamp" of that child must still
// resolve afterwards.
TEST_F(SceneLoaderTest, ATemplateEntryLeavesOutTheDescendantsItRemovesAndAChildTakesTheirPlace) {
  const uint32_t id = world().CreateScene("Remove");
  std::string error;
  ASSERT_TRUE(SceneLoader::Build(world(), "remove.json", R"({"objects": [
    {"template": "templates/LampPost", "remove": ["Lamp/Light"],
     "children": [{"name": "Light", "path": "Lamp", "id": 3}]}]})",
                                 id, error))
      << error;
  world().SetActiveScene(id);
  SceneObject* post = world().FindByName("LampPost");
  ASSERT_NE(post, nullptr);
  SceneObject* lamp = post->ChildNamed("Lamp");
  ASSERT_NE(lamp, nullptr);
  ASSERT_EQ(lamp->ChildCount(), 1u) << "the template's light is gone, the entry's is there";
  // Both lights have the same name, so the Probe tells them apart: the template's Light has one
  // and the entry's has no components.
  EXPECT_EQ(lamp->Child(0)->Get<Probe>(), nullptr) << "the entry's light, not the template's";
  EXPECT_NE(lamp->Get<Probe>(), nullptr) << "what is not removed stays";
  // The three are LampPost, Lamp and the new Light. A fourth would mean that the removed Light
  // still counts.
  EXPECT_EQ(world().CountObjects(id), 3u);
  EXPECT_NE(Assets::Template("templates/LampPost")->Find("Lamp/Light"), nullptr) << "the template keeps its own";
}

// One text that must fail to build. The text is a std::string because some cases are put together
// at run time, while the fragments point to string literals and need no owner.
struct BadFile {
  const char* what;
  std::string text;
  std::vector<const char*> fragments;  // each must be in the error
};

// Runs each bad text through the same checks: the build fails, the message starts with the file
// name and holds all the fragments, and nothing stays behind. To add a case, add an entry to the
// list; the loop needs no change.
TEST_F(SceneLoaderTest, ErrorsNameTheFileObjectComponentAndFieldAndLeaveNothing) {
  // The number cases sit on different sides of the type limits. 3000000000 is above the largest
  // int, 2147483647, and 1e39 is above the largest float, about 3.4e38. The box size 3e38 still
  // fits a float, so it is the narrower range of the field that refuses it. The run of '[' fails
  // at column 257 because 256 levels are allowed and that bracket opens one more.
  const std::vector<BadFile> cases = {
      {"syntax", "{\"objects\": [\n  {\"name\": \"A\",, }]}", {"case.json: ", "line 2"}},
      {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       {"object 'A'", "component Nope", "unknown component type"}},
      {"unknown field",
       R"({"objects": [{"name": "Root", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"cuont": 1}}]}]}]})",
       {"object 'Root/B' (at /objects/0/children/0)", "component Probe, field 'cuont'", "unknown field", "count"}},
      {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": "many"}}]}]})",
       {"field 'count'", "expected a number", "\"many\""}},
      {"wrong vector", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"offset": [1]}}]}]})",
       {"field 'offset'", "expected [x, y, z]"}},
      {"integer expected", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 1.5}}]}]})",
       {"field 'count'", "expected an integer"}},
      {"dangling reference",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": {"ref": 42}}}]}]})",
       {"field 'target'", "dangling reference", "42"}},
      {"reference of another type",
       R"({"objects": [{"name": "A", "id": 1, "components": [{"type": "Marker"}, {"type": "Probe", "fields": {"partner": {"ref": 1, "component": "Marker"}}}]}]})",
       {"field 'partner'", "not of the field's type"}},
      {"missing component on the object",
       R"({"objects": [{"name": "A", "id": 1}, {"name": "B", "components": [{"type": "Probe", "fields": {"partner": {"ref": 1}}}]}]})",
       {"object 'B'", "field 'partner'", "has no Probe component"}},
      {"missing template", R"({"objects": [{"template": "templates/Nowhere"}]})",
       {"object 'templates/Nowhere'", "no template 'templates/Nowhere'", "templates/Nowhere.json"}},
      {"template with an error", R"({"objects": [{"name": "X", "template": "templates/BadField"}]})",
       {"object 'X'", "templates/BadField.json", "field 'count'"}},
      {"template in itself", R"({"objects": [{"template": "templates/Loop"}]})", {"contains itself"}},
      {"template of two objects", R"({"objects": [{"template": "templates/Pair"}]})", {"exactly one top-level object"}},
      {"component path outside a template entry",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "path": "B"}]}]})",
       {"object 'A'", "only for a template entry"}},
      {"remove outside a template entry", R"({"objects": [{"name": "A", "remove": ["B"]}]})",
       {"object 'A'", "\"remove\" is only for a template entry"}},
      {"remove of nothing", R"({"objects": [{"template": "templates/LampPost", "remove": ["Lamp/Dark"]}]})",
       {"no object at the path \"Lamp/Dark\""}},
      {"remove not a list", R"({"objects": [{"template": "templates/LampPost", "remove": "Lamp"}]})",
       {"\"remove\" must be a list of paths"}},
      {"unknown layer", R"({"objects": [{"name": "A", "layer": "Sky"}]})", {"object 'A'", "no layer is named \"Sky\""}},
      {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})", {"outside 0..31"}},
      {"unknown tag", R"({"objects": [{"name": "A", "tag": "Boss"}]})", {"tag 'Boss'"}},
      {"duplicate id", R"({"objects": [{"name": "A", "id": 1}, {"name": "B", "id": 1}]})",
       {"object 'B'", "id 1 is used twice"}},
      {"misspelt key", R"({"objects": [{"nmae": "A"}]})", {"unknown key 'nmae'"}},
      {"bad transform", R"({"objects": [{"name": "A", "transform": {"position": "left"}}]})",
       {"transform position", "expected [x, y, z]"}},
      {"no objects", R"({"things": []})", {"unknown key 'things'"}},
      {"number beyond double range",
       "{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Probe\", \"fields\": {\"speed\": 1e400}}]}]}",
       {"parse error at line 2, column", "number overflow", "1e400"}},
      {"float beyond float range", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e300}}]}]})",
       {"field 'speed'", "within the field's range"}},
      {"integer beyond int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 3000000000}}]}]})",
       {"field 'count'", "expected an integer within"}},
      {"whole float beyond int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 1e30}}]}]})",
       {"field 'count'", "expected an integer within"}},
      {"list item beyond int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"steps": [1, -9e18]}}]}]})",
       {"field 'steps'", "item 1", "expected an integer within"}},
      {"vector beyond float range", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"offset": [0, 1e39, 0]}}]}]})",
       {"field 'offset'", "within float range"}},
      {"rotation beyond float range", R"({"objects": [{"name": "A", "transform": {"rotation": -1e39}}]})",
       {"transform rotation", "within float range"}},
      {"layer beyond int", R"({"objects": [{"name": "A", "layer": 4294967328}]})", {"outside 0..31"}},
      {"template that overflows", R"({"objects": [{"name": "X", "template": "templates/Overflow"}]})",
       {"templates/Overflow.json: parse error at line 1", "number overflow"}},
      {"nesting beyond the limit", std::string(100000, '['), {"parse error at line 1, column 257", "deeper than 256"}},
      {"deep objects beyond the limit",
       [] {
         // The text opens two brackets here and two more per level, so 127 levels reach 256 and
         // the 128th goes over. Nothing is ever closed, so the parser has to report the depth when
         // it gets there and not the missing end.
         std::string deep = "{\"objects\": [";
         for (int i = 0; i < 50000; ++i) deep += "{\"children\": [";
         return deep;
       }(),
       {"parse error at line 1", "deeper than 256"}},
      // What the physics library cannot take is refused where it is read.
      {"object beyond the world", R"({"objects": [{"name": "A", "transform": {"position": [1e9, 1e9]}}]})",
       {"object 'A'", "transform position", "from -1e+06 to 1e+06, got 1e+09", "the world's extent"}},
      {"box offset beyond the world",
       R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"offset": [1e9, 0]}}]}]})",
       {"object 'A'", "component BoxCollider, field 'offset'", "got 1e+09"}},
      {"box too large",
       R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [1, 3e38]}}]}]})",
       {"component BoxCollider, field 'size'", "from -100000 to 100000, got 3e+38"}},
      {"gravity scale beyond the physics",
       R"({"objects": [{"name": "A", "components": [{"type": "PhysicsBody", "fields": {"gravityScale": -3e38}}]}]})",
       {"component PhysicsBody, field 'gravityScale'", "from -10000 to 10000, got -3e+38"}},
      {"mass beyond the physics",
       R"({"objects": [{"name": "A", "components": [{"type": "PhysicsBody", "fields": {"mass": 1e30}}]}]})",
       {"component PhysicsBody, field 'mass'", "from 0 to 1e+09"}},
      {"a field given by its old name and its new one",
       R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"IsTrigger": true, "isTrigger": false}}]}]})",
       {"component BoxCollider, field 'IsTrigger'", "the old name of 'isTrigger', which the entry sets too"}},
      {"a failure after good objects",
       R"({"objects": [{"name": "Fine", "components": [{"type": "Probe"}]}, {"name": "Bad", "components": [{"type": "Probe", "fields": {"flag": 1}}]}]})",
       {"object 'Bad'", "field 'flag'", "expected true or false"}},
  };
  // This has to come before the count of templates is taken. The cases that use LampPost would
  // otherwise build it during the loop, and the kept template would look like something a failure
  // left behind.
  ASSERT_NE(Assets::Template("templates/LampPost"), nullptr);  // kept once built, as any good template
  // The physics cases expect errors about fields and ranges, which can be reached once BoxCollider
  // and PhysicsBody are known types.
  RegisterPhysicsTypes();
  const size_t templatesBefore = world().CountObjects(kSceneTemplates);
  const size_t rootsBefore = world().RootCount();
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t id = world().CreateScene(c.what);
    std::string error;
    EXPECT_FALSE(SceneLoader::Build(world(), "case.json", c.text, id, error));
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests for a prefix and not just for the name somewhere in the message.
    EXPECT_EQ(error.rfind("case.json: ", 0), 0u) << error;
    for (const char* f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << "'" << f << "' not in: " << error;
    // This is checked before the scene is unloaded, so it is the failed build that has to clear
    // its objects, not UnloadScene.
    EXPECT_EQ(world().CountObjects(id), 0u);
    world().UnloadScene(id);
  }
  Frame();  // destroyed objects go at the end of the frame
  EXPECT_EQ(world().RootCount(), rootsBefore);
  // Several cases load templates that fail themselves, such as BadField and Pair. An equal count
  // shows that these half-built templates were not kept.
  EXPECT_EQ(world().CountObjects(kSceneTemplates), templatesBefore);
  // Some cases build a good Probe before they fail, as the object Fine does. Its hook must not
  // have run, since a failed scene never gets to be active.
  EXPECT_EQ(Probe::created, 0);
}

// The physics fields were renamed to the engine's casing; files that still use
// the old names load the same values, with one warning for each place.
TEST_F(SceneLoaderTest, OldPhysicsFieldNamesStillLoadWithOneWarningNamingTheNewName) {
  RegisterPhysicsTypes();
  const std::string text = R"({"objects": [
    {"name": "Crate", "components": [
      {"type": "PhysicsBody", "fields": {"Kinematic": true, "GravityScale": 0.5, "FixedRotation": true, "Mass": 3}},
      {"type": "BoxCollider", "fields": {"IsTrigger": true, "Size": [2, 1], "Offset": [0, 0.5]}}]},
    {"name": "Ball", "components": [
      {"type": "PhysicsBody3D", "fields": {"Kinematic": true, "UseGravity": false, "Mass": 2}},
      {"type": "BoxCollider3D", "fields": {"IsTrigger": true, "Size": [1, 2, 3], "Center": [0, 0, 1]}}]}]})";
  // One row for each renamed field in the text, 13 in all. The object column starts in the middle
  // of a quoted name because it is pasted into the expected warning, which then reads: object
  // 'Crate' (at /objects/0): component PhysicsBody, field 'Mass' is now named 'mass'.
  const struct {
    const char* object;  // with its place in the file
    const char* component;
    const char* former;
    const char* now;
  } renamed[] = {
      {"Crate' (at /objects/0", "PhysicsBody", "Kinematic", "kinematic"},
      {"Crate' (at /objects/0", "PhysicsBody", "GravityScale", "gravityScale"},
      {"Crate' (at /objects/0", "PhysicsBody", "FixedRotation", "fixedRotation"},
      {"Crate' (at /objects/0", "PhysicsBody", "Mass", "mass"},
      {"Crate' (at /objects/0", "BoxCollider", "IsTrigger", "isTrigger"},
      {"Crate' (at /objects/0", "BoxCollider", "Size", "size"},
      {"Crate' (at /objects/0", "BoxCollider", "Offset", "offset"},
      {"Ball' (at /objects/1", "PhysicsBody3D", "Kinematic", "kinematic"},
      {"Ball' (at /objects/1", "PhysicsBody3D", "UseGravity", "useGravity"},
      {"Ball' (at /objects/1", "PhysicsBody3D", "Mass", "mass"},
      {"Ball' (at /objects/1", "BoxCollider3D", "IsTrigger", "isTrigger"},
      {"Ball' (at /objects/1", "BoxCollider3D", "Size", "size"},
      {"Ball' (at /objects/1", "BoxCollider3D", "Center", "center"},
  };
  // The same text is built twice under the same file name. The values must be right both times,
  // but the warnings are given once, so the total is 13 after either pass and not 26 after the
  // second.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    const uint32_t id = world().CreateScene("old names");
    std::string error;
    ASSERT_TRUE(SceneLoader::Build(world(), "scenes/OldNames.json", text, id, error)) << error;
    world().SetActiveScene(id);
    const SceneObject* crate = world().FindByName("Crate");
    const SceneObject* ball = world().FindByName("Ball");
    ASSERT_TRUE(crate && ball);
    // The checks read the fields by their new names, which shows that the values given under the
    // old names arrived in the members the engine uses.
    const auto* body = crate->Get<PhysicsBody>();
    EXPECT_TRUE(body->kinematic && body->fixedRotation);
    EXPECT_EQ(body->gravityScale, 0.5f);
    EXPECT_EQ(body->mass, 3);
    const auto* box = crate->Get<BoxCollider>();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, Vec2(2, 1));
    EXPECT_EQ(box->offset, Vec2(0, 0.5f));
    const auto* body3 = ball->Get<PhysicsBody3D>();
    EXPECT_TRUE(body3->kinematic && !body3->useGravity);
    EXPECT_EQ(body3->mass, 2);
    const auto* box3 = ball->Get<BoxCollider3D>();
    EXPECT_TRUE(box3->isTrigger);
    EXPECT_EQ(box3->size, Vec3(1, 2, 3));
    EXPECT_EQ(box3->center, Vec3(0, 0, 1));
    // The second load of the same file says nothing new.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), int(std::size(renamed)));
    // The full text is compared, so each row must match its own warning exactly once. With the
    // total checked above, this leaves no room for a repeated warning or one about another field.
    for (const auto& r : renamed) {
      const std::string warning = std::string("scenes/OldNames.json: object '") + r.object + "): component " +
                                  r.component + ", field '" + r.former + "' is now named '" + r.now +
                                  "'; the old name is read for this release only";
      EXPECT_EQ(log.Count(warning), 1) << warning;
    }
    // Unloading marks the objects and the frame then removes them, so the next pass cannot find
    // the Crate and Ball of this one by name.
    world().UnloadScene(id);
    Frame();
  }
}

// The in-progress list is unwound however a template build ends, so a second
// load of a failed template reports its own error again.
TEST_F(SceneLoaderTest, AFailedTemplateFailsTheSameWayWhenLoadedAgain) {
  // If the first failure left the template's name in the in-progress list, the second attempt
  // would take it for a template inside itself. The check for "contains itself" catches that.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    std::string error;
    // FindTemplate hands its message back through the error argument, so both attempts can be
    // compared directly without searching the log.
    EXPECT_EQ(SceneLoader::FindTemplate(world(), "templates/Overflow", error), nullptr);
    EXPECT_NE(error.find("templates/Overflow.json: parse error at line 1"), std::string::npos) << error;
    EXPECT_EQ(error.find("contains itself"), std::string::npos) << error;
  }
}

// 120 levels of children (240 brackets deep) is far beyond a real scene, and builds.
TEST_F(SceneLoaderTest, ADeepButLimitedTreeBuilds) {
  // The outer object and its list add two brackets to the 240 of the levels, which makes 242 and
  // stays under the limit of 256. The second loop closes the levels in reverse, and the innermost
  // list of children is empty.
  std::string deep = R"({"objects": [)";
  for (int i = 0; i < 120; ++i) deep += R"({"name": "L", "children": [)";
  for (int i = 0; i < 120; ++i) deep += "]}";
  deep += "]}";
  uint32_t id = world().CreateScene("Deep");
  std::string error;
  ASSERT_TRUE(SceneLoader::Build(world(), "deep.json", deep, id, error)) << error;
  // One object per level. They all have the name L, so this also shows that equal names in a tree
  // are not an error.
  EXPECT_EQ(world().CountObjects(id), 120u);
}

// Assets::Template has no error argument: it returns null and writes the reason to the log. The
// test covers a file that is not there and one that is there but has a bad field.
TEST_F(SceneLoaderTest, MissingTemplateIsNoneAndTheLogNamesThePath) {
  EXPECT_EQ(Assets::Template("templates/Nowhere"), nullptr);
  EXPECT_TRUE(log.ContainsError("templates/Nowhere"));
  EXPECT_EQ(Assets::Template("templates/BadField"), nullptr);
  EXPECT_TRUE(log.ContainsError("field 'count'"));
}

// Drives a build one step at a time, as a caller that spreads loading over frames would. A refers
// to id 3 before C is read, so the reference has to be filled in after the object it names exists.
TEST_F(SceneLoaderTest, BuildsInStepsWithProgressAndForwardReferences) {
  uint32_t id = world().CreateScene("steps");
  const char* text = R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {"target": {"ref": 3}}}]},
    {"name": "B"}, {"name": "C", "id": 3}]})";
  SceneBuild build(world(), "steps.json", text, id);
  // The total is known before the first Advance, so progress can be shown as done out of total
  // from the start.
  EXPECT_EQ(build.StepsTotal(), 6);
  int calls = 0;
  // Each call may do one step, so six steps should end the loop in good time. The limit of ten
  // stops the test if Finished never becomes true, instead of letting it hang.
  while (!build.Finished()) {
    ASSERT_TRUE(build.Advance(1)) << build.Error();
    ASSERT_LT(++calls, 10);
  }
  EXPECT_EQ(build.StepsDone(), 6);
  EXPECT_EQ(build.Roots().size(), 3u);
  // The scene is never made active here, so the objects are reached through Roots, which lists
  // them in file order: index 0 is A and index 2 is C, the one with id 3.
  EXPECT_EQ(build.Roots()[0]->Get<Probe>()->target.Get(), build.Roots()[2]);
}

}  // namespace
