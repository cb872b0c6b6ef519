/*
 * Builds a small scene in which tests play the cat: ground, GUI, camera, a cat template and the
 * managers. The constructor first registers the types and animations the scene's objects use, then
 * builds the scene, the template before the managers because the level manager is handed it. The
 * cat in play is read from the level manager's list, so the access methods have no cat until the
 * level has filled it. The destructor takes back the audio device, the input state and the
 * animation library, which would otherwise outlive the test.
 */
#include "player/PlayerFixture.h"

#include "core/CoreTypes.h"
#include "hud/HudTypes.h"
#include "kit/KitTypes.h"
#include "localization/LocalizationTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "world/WorldTypes.h"

namespace player_test {

// Runs for every fixture built, so registering the same types again must stay harmless.
void RegisterTypes() {
  eng::RegisterPhysicsTypes();
  eng::RegisterAnimationTypes();
  eng::RegisterRenderTypes();
  eng::RegisterUiTypes();
  eng::RegisterAudioTypes();
  game::RegisterCoreTypes();
  game::RegisterLocalizationTypes();
  game::RegisterKitTypes();
  game::RegisterPlayerTypes();
  game::RegisterHudTypes();
  game::RegisterWorldTypes();
}

// State machines given as text in place of asset files. Jump set to true leads from CatRun to
// CatJump60; the way back needs both the exit time and Grounded set to true.
void ProvideAnimations() {
  eng::AnimationLibrary::Provide("test/cat_run", R"({"loop": true, "length": 0.5})");
  eng::AnimationLibrary::Provide("test/cat_jump", R"({"length": 1})");
  eng::AnimationLibrary::Provide("test/cat", R"({
    "parameters": [
      {"name": "Grounded", "type": "bool"}, {"name": "Jump", "type": "bool"},
      {"name": "run_speed", "type": "float", "default": 1}, {"name": "jump_speed", "type": "float", "default": 1},
      {"name": "VerticalSpeed", "type": "float", "default": 123}],
    "layers": [{"default": "CatRun", "states": [
      {"name": "CatRun", "clip": "test/cat_run", "speedParameter": "run_speed",
       "transitions": [{"to": "CatJump60", "conditions": [{"parameter": "Jump", "equals": true}]}]},
      {"name": "CatJump60", "clip": "test/cat_jump",
       "transitions": [{"to": "CatRun", "exitTime": 1, "conditions": [{"parameter": "Grounded", "equals": true}]}]},
      {"name": "Other"}]}]})");
  eng::AnimationLibrary::Provide("test/shield_idle", R"({"loop": true, "length": 1})");
  eng::AnimationLibrary::Provide("test/shield_hit", R"({"length": 0.5})");
  // The parameter and a state share the name shield_impact. The transitions have no exit time, so
  // the impact state is left when the flag goes false, not when its clip ends.
  eng::AnimationLibrary::Provide("test/shield", R"({
    "parameters": [{"name": "shield_impact", "type": "bool"}],
    "layers": [{"default": "shield_idle", "states": [
      {"name": "shield_idle", "clip": "test/shield_idle",
       "transitions": [{"to": "shield_impact", "conditions": [{"parameter": "shield_impact", "equals": true}]}]},
      {"name": "shield_impact", "clip": "test/shield_hit",
       "transitions": [{"to": "shield_idle", "conditions": [{"parameter": "shield_impact", "equals": false}]}]}]}]})");
}

// ---- trace ----

void ParamTrace::Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) {
  if (kind != "param") return;
  std::string name, value;
  // Bool and int64_t values are kept as text, so Jump set to true becomes "Jump=true". A value of
  // another type leaves nothing after the equals sign, and a name that isn't a string_view makes
  // std::get throw.
  for (const auto& f : fields) {
    if (f.name == "name") name = std::string(std::get<std::string_view>(f.value));
    if (f.name == "value") {
      if (auto* b = std::get_if<bool>(&f.value)) value = *b ? "true" : "false";
      else if (auto* i = std::get_if<int64_t>(&f.value)) value = std::to_string(*i);
    }
  }
  entries.push_back({eng::Time::Frame(), name + "=" + value});
}

int ParamTrace::Count(std::string_view text) const {
  int n = 0;
  for (const auto& e : entries) n += e.text == text;
  return n;
}

// In recording order, with a frame repeated if the same entry was recorded twice in it.
std::vector<uint64_t> ParamTrace::FramesOf(std::string_view text) const {
  std::vector<uint64_t> frames;
  for (const auto& e : entries)
    if (e.text == text) frames.push_back(e.frame);
  return frames;
}

// ---- the scene ----

PlayerTest::PlayerTest() {
  RegisterTypes();
  ProvideAnimations();
  eng::Layers::ResetToDefaults();
  eng::Input::Reset();
  eng::AudioDevice::SetCurrent(&audio);
  physics.Configure({0, -9.81f}, 0.02f, {});
  engine.AddSystem(&input);
  engine.AddSystem(&animation);
  BuildGround();
  BuildGui();
  BuildCamera();
  BuildCatTemplate();
  BuildManagers();
}

PlayerTest::~PlayerTest() {
  // The engine was given pointers to these systems, so they are taken out before the fixture's
  // members go.
  engine.RemoveSystem(&animation);
  engine.RemoveSystem(&input);
  eng::AudioDevice::SetCurrent(nullptr);
  eng::Input::Reset();
  eng::AnimationLibrary::Clear();
}

eng::SceneObject* PlayerTest::Child(eng::SceneObject* parent, const char* name, bool active) {
  eng::SceneObject* o = world().CreateObject(name, parent);
  o->SetActive(active);
  return o;
}

// A wide static box whose top is at y = 0.
void PlayerTest::BuildGround() {
  eng::SceneObject* ground = world().CreateObject("Ground");
  ground->SetLayer(eng::Layers::NameToLayer("Ground"));
  ground->SetTag("Ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  // 60 wide around x = 0, so the ground ends at -30 and 30.
  ground->Add<eng::BoxCollider>()->size = {60, 1};
}

void PlayerTest::BuildGui() {
  eng::SceneObject* root = world().CreateObject("GUI");
  gui = root->Add<game::GUIManagerCat>();
  gui->PauseScreen = Child(root, "PauseScreen", false);
  eng::SceneObject* gameOver = Child(root, "GameOverScreen", false);
  Child(gameOver, "GameOverScreenText")->Add<eng::TextLabel>();
  gui->GameOverScreen = gameOver;
  countdownText = Child(root, "Countdown")->Add<eng::TextLabel>();
  gui->CountdownText = countdownText;
  // A plain object named Canvas, without a Canvas component; a test that needs scaling or pointer
  // hits adds one.
  canvas = Child(root, "Canvas");
  Child(canvas, "MainActionButton", false);
  Child(canvas, "LeftRight", false);
}

void PlayerTest::BuildCamera() {
  eng::SceneObject* camera = world().CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPosition({0, 2, -10});
  camera->Add<eng::Camera>();
  camera->Add<game::CameraBehavior>();
}

void PlayerTest::BuildManagers() {
  world().CreateObject("SoundManager")->Add<game::SoundManager>();
  game = world().CreateObject("GameManager")->Add<game::GameManagerCat>();
  start = world().CreateObject("Start");
  // The start lies 0.1 above the ground's top, so the cat has a short fall before it rests.
  start->GetTransform().SetPosition({0, 0.1f, 0});
  level = world().CreateObject("LevelManager")->Add<game::LevelManagerCat>();
  level->StartingPosition = start;
  level->PlayableCharacters = {catTemplateCharacter};
  level->StartCountdown = 0;
  level->DeathBounds = {{0, 0, 0}, {50, 50, 50}};
  router = world().CreateObject("InputManager")->Add<game::InputManagerCat>();
}

// The cat: body and collider on the root (its bottom at the object's y), the
// animated "Cat" child with its jump timing, an "Explosion" child, the shield
// display with the rain shield up, and a jump sound.
void PlayerTest::BuildCatTemplate() {
  // Lives in the templates scene. Its body child is named Cat as well, so the name alone doesn't
  // tell the root from the body.
  catTemplate = world().CreateObject("Cat", nullptr, eng::kSceneTemplates);
  catTemplate->SetTag("Player");
  catTemplate->SetLayer(eng::Layers::NameToLayer("Player"));
  catTemplate->Add<eng::PhysicsBody>()->fixedRotation = true;
  auto* collider = catTemplate->Add<eng::BoxCollider>();
  collider->size = {0.8f, 0.6f};
  // Half the height of 0.6 is 0.3, so the box spans 0 to 0.6 above the object, and the object's y
  // is the height of the cat's feet.
  collider->offset = {0, 0.3f};
  catTemplate->Add<game::RigidbodyInterface>();
  auto* jumpSound = catTemplate->Add<eng::AudioSource>();
  jumpSound->clip = eng::AudioClip::Describe("audio/test_jump", "", 0.3f);

  eng::SceneObject* body = world().CreateObject("Cat", catTemplate);
  body->Add<eng::SpriteRenderer>();
  body->Add<eng::AnimationController>()->controller = "test/cat";
  templateAnimEvents = body->Add<game::CatAnimEvents>();
  templateAnimEvents->timeStartJump = kTakeOffDelay;
  eng::SceneObject* explosion = world().CreateObject("Explosion", catTemplate);

  deathEffect = world().CreateObject("Poof", nullptr, eng::kSceneTemplates);

  catTemplateCharacter = catTemplate->Add<game::CatCharacter>();
  catTemplateCharacter->Cat = body;
  catTemplateCharacter->Explosion = explosion;
  catTemplateCharacter->Death_Prefab = deathEffect;
  catTemplateCharacter->jumpSound = jumpSound;
  catTemplateCharacter->shieldsVisual = BuildShieldDisplay(catTemplate)->Get<game::ShieldsVisual>();
}

eng::SceneObject* PlayerTest::BuildShieldDisplay(eng::SceneObject* parent) {
  eng::SceneObject* display = world().CreateObject("Shields", parent);
  templateShields = display->Add<game::ShieldsVisual>();
  auto* impactSound = display->Add<eng::AudioSource>();
  impactSound->clip = eng::AudioClip::Describe("audio/test_impact", "", 0.2f);
  templateShields->sound = impactSound;
  // The position in this list serves as name, shield type and index in Shields at once: 0 is Rain,
  // 1 Dog, 2 Alien. Reordering the names alone would pair them with other types. Index 0 is the
  // one left active.
  const char* names[] = {"Rain", "Dog", "Alien"};
  for (int i = 0; i < 3; ++i) {
    eng::SceneObject* shield = world().CreateObject(names[i], display);
    shield->SetLayer(eng::Layers::NameToLayer("Shields"));
    shield->SetActive(i == 0);
    shield->Add<game::Shield>()->shieldType = game::ShieldType(i);
    auto* trigger = shield->Add<eng::BoxCollider>();
    // A trigger reports overlaps without pushing, so the 1.4 square around the 0.8 by 0.6 cat
    // doesn't hold it off the ground.
    trigger->isTrigger = true;
    trigger->size = {1.4f, 1.4f};
    auto* controller = shield->Add<eng::AnimationController>();
    controller->controller = "test/shield";
    templateShields->Shields.push_back(controller);
  }
  return display;
}

// ---- access ----

game::CatCharacter* PlayerTest::Cat() const {
  // Null before the level has a character in play, and also when that character isn't a
  // CatCharacter. CatAnimator and CatBody dereference the result, so they need a cat in play.
  if (level->CurrentPlayableCharacters.empty()) return nullptr;
  return dynamic_cast<game::CatCharacter*>(level->CurrentPlayableCharacters.front().Get());
}

eng::AnimationController& PlayerTest::CatAnimator() const {
  return *Cat()->Cat->Get<eng::AnimationController>();
}

eng::PhysicsBody& PlayerTest::CatBody() const { return *Cat()->Get<eng::PhysicsBody>(); }

// The first frame lets the level bring in the cat; then up to limit frames pass until it is
// grounded. Reaching the limit is not reported, so a test that depends on the landing has to check
// Grounded itself. In all it runs at most limit + 31 frames.
void PlayerTest::SettleOnGround(int limit) {
  Frame();
  for (int n = 0; n < limit && !(Cat() && Cat()->Grounded()); ++n) Frame();
  Frames(30);  // let the landing come to rest
}

// Counts plays with exactly this clip path; other calls to the device are left out.
int PlayerTest::PlaysOf(const std::string& clipPath) const {
  int n = 0;
  for (const auto& call : audio.Calls()) n += call.what == "play" && call.clip == clipPath;
  return n;
}

}  // namespace player_test
