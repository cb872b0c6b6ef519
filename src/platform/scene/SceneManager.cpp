/*
 * Keeps the scene list and swaps the active scene, either building the new one in a single go or
 * in slices while the old one runs. LoadNow builds at once, while requests only queue a name or a
 * load object that EndFrame works on, the queued name first. Both ways end in Enter, which unloads
 * the old scene and calls the listeners; a failed build never gets there, so the active scene
 * stays. The manager pointer, listeners, default priority and preparer sit in the shared
 * SceneFlow, through which the static Scenes calls reach the running manager.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonFile.h"
#include "platform/base/Service.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace eng {

namespace {

using Listener = SceneFlow::Listener;
SceneFlow& Flow() { return ServiceSlot<SceneFlow>::Get("the scene flow"); }
std::vector<Listener>& Listeners() { return Flow().listeners; }

std::string NameOfPath(const std::string& path) {
  // For "scenes/Street" the last slash is at 6, so the name starts at 7: "Street". A path without
  // a slash is its own name.
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A scene being built in the background into its own dormant scene.
class BackgroundSceneLoad : public SceneLoad {
 public:
  BackgroundSceneLoad(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

  float Progress() const override {
    if (done_) return 1;
    if (!build_) return 0;
    // A build with no steps counts as complete, which also avoids a division by zero.
    float fraction = build_->StepsTotal() > 0 ? float(build_->StepsDone()) / float(build_->StepsTotal()) : 1.0f;
    // The cap holds only while activation is withheld: 40 of 40 steps then reads 0.9, while 30 of
    // 40 reads 0.75 either way.
    return allow_ ? fraction : std::min(fraction, 0.9f);
  }
  bool IsDone() const override { return done_; }
  void AllowActivation(bool allow) override { allow_ = allow; }
  bool ActivationAllowed() const override { return allow_; }
  void SetPriority(LoadPriority priority) override { priority_ = priority; }
  bool Failed() const override { return failed_; }

  // Asked again for every slice, so a change of the shared default also reaches running loads that
  // have no priority of their own.
  LoadPriority EffectivePriority() const { return priority_.value_or(Flow().priority); }

 private:
  friend class SceneManager;
  std::string name_, path_;
  uint32_t sceneId_ = kSceneNone;
  std::unique_ptr<SceneBuild> build_;
  std::optional<LoadPriority> priority_;
  std::vector<ObjectRef> templates_;  // the templates the build used
  // Keeps the preparer to one run, however many frames activation is withheld after the build has
  // finished.
  bool prepared_ = false;
  bool allow_ = true;
  bool done_ = false;
  bool failed_ = false;
};

SceneManager::SceneManager(World& world) : world_(world) { Flow().manager = this; }

SceneManager::~SceneManager() {
  // Clears the pointer only if it still names this manager, so that one registered later stays
  // reachable.
  if (SceneFlow* flow = ServiceSlot<SceneFlow>::Find(); flow && flow->manager == this) flow->manager = nullptr;
}

SceneManager* SceneManager::Current() {
  SceneFlow* flow = ServiceSlot<SceneFlow>::Find();
  return flow ? flow->manager : nullptr;
}

bool SceneManager::ReadSceneList(const std::string& assetPath) {
  std::string file = Assets::Resolve(assetPath, {".json"});
  auto text = file.empty() ? std::nullopt : Assets::ReadFile(file);
  if (!text) {
    Log::Error("scenes: no scene list '" + assetPath + ".json' in " + Assets::Root());
    return false;
  }
  nlohmann::json doc;
  std::string error;
  if (!ParseJsonFile(*text, assetPath + ".json", doc, error)) {
    Log::Error("scenes: " + error);
    return false;
  }
  auto list = doc.is_object() ? doc.find("scenes") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    Log::Error("scenes: " + assetPath + ".json: expected {\"scenes\": [\"scenes/Name\", ...]}");
    return false;
  }
  // Collected apart and handed over only when every item has passed, so a failed read keeps the
  // previous list. An empty array is accepted and gives an empty list.
  std::vector<std::string> paths;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& item = (*list)[i];
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
      Log::Error("scenes: " + assetPath + ".json: item " + std::to_string(i) + " must be a scene path");
      return false;
    }
    paths.push_back(item.get<std::string>());
  }
  SetSceneList(std::move(paths));
  return true;
}

void SceneManager::SetSceneList(std::vector<std::string> paths) { paths_ = std::move(paths); }

// When two paths end in the same name, the first one wins.
int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < paths_.size(); ++i)
    if (NameOfPath(paths_[i]) == name) return int(i);
  return -1;
}

std::string SceneManager::NameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= Count()) return {};
  return NameOfPath(paths_[size_t(buildIndex)]);
}

const std::string& SceneManager::ActiveName() const { return world_.SceneName(world_.ActiveScene()); }

int SceneManager::ActiveBuildIndex() const { return IndexOf(ActiveName()); }

void SceneManager::SetPreparer(std::function<void(uint32_t, const std::vector<ObjectRef>&)> prepare) {
  if (SceneFlow* flow = ServiceSlot<SceneFlow>::Find()) flow->prepare = std::move(prepare);
}

int SceneManager::ObjectsPerSlice(LoadPriority priority) {
  switch (priority) {
    case LoadPriority::Low: return 16;
    case LoadPriority::Normal: return 64;
    case LoadPriority::High: return 256;
  }
  // Reached only by a value outside the three enumerators.
  return 64;
}

// The end of a message about a load that did not happen.
std::string SceneManager::WhatStays() const {
  // Before the first Enter, an active scene that already holds objects still counts as loaded and
  // is named in the message.
  if (!entered_ && world_.CountObjects(world_.ActiveScene()) == 0) return "no scene is loaded";
  return "the scene '" + ActiveName() + "' stays";
}

bool SceneManager::Known(std::string_view name, const char* action) const {
  if (IndexOf(name) >= 0) return true;
  Log::Error("scenes: cannot " + std::string(action) + " '" + std::string(name) +
             "': it is not in the scene list; " + WhatStays());
  return false;
}

bool SceneManager::LoadNow(std::string_view name) {
  if (!Known(name, "load")) return false;
  return BuildAndEnter(std::string(name));
}

bool SceneManager::RequestLoad(std::string_view name) {
  if (!Known(name, "load")) return false;
  // There is a single slot, so a later request in the same frame replaces an earlier one.
  pending_ = std::string(name);
  return true;
}

bool SceneManager::RequestLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= Count()) {
    Log::Error("scenes: cannot load build index " + std::to_string(buildIndex) + ": the scene list has " +
               std::to_string(Count()) + " scenes; " + WhatStays());
    return false;
  }
  pending_ = NameAt(buildIndex);
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadInBackground(std::string_view name) {
  if (!Known(name, "load in the background")) return nullptr;
  auto load = std::make_shared<BackgroundSceneLoad>(std::string(name), paths_[size_t(IndexOf(name))]);
  // Nothing is read or built yet; EndFrame runs the first slice. The manager shares ownership
  // until the load is done, so it goes on even if the caller drops the returned pointer.
  background_.push_back(load);
  return load;
}

// The name must be in the scene list, since its index is used here without a check.
bool SceneManager::BuildAndEnter(const std::string& name) {
  const std::string& path = paths_[size_t(IndexOf(name))];
  uint32_t sceneId = world_.CreateScene(name);
  std::string error;
  if (!SceneLoader::BuildAsset(world_, path, sceneId, error)) {
    // Drops the partly built scene. The active scene was not touched, as that happens only in
    // Enter.
    world_.UnloadScene(sceneId);
    Log::Error("scenes: the scene '" + name + "' failed to load: " + error + "; " + WhatStays());
    return false;
  }
  Enter(sceneId, name);
  return true;
}

void SceneManager::Enter(uint32_t sceneId, const std::string& name) {
  entered_ = true;
  uint32_t old = world_.ActiveScene();
  world_.UnloadScene(old);
  world_.SetActiveScene(sceneId);
  // Objects the old scene's last hooks made went into it; they and its record go now.
  world_.UnloadScene(old);
  Trace::Record("scene", {{"name", std::string_view(name)}});
  Log::Info("scenes: '" + name + "' is active (" + std::to_string(world_.CountObjects(sceneId)) + " objects)");
  auto& listeners = Listeners();
  // The size is read on each pass, so a listener added during these calls also hears of this
  // scene. One that throws a std::exception is logged and the rest still run.
  for (size_t i = 0; i < listeners.size(); ++i) {
    auto call = listeners[i].call;  // a listener may add or remove listeners
    try {
      call(name);
    } catch (const std::exception& e) {
      Log::Error("scenes: a scene-loaded listener failed: " + std::string(e.what()));
    }
  }
}

// Runs one slice of a load: the first call creates the scene and opens its file, and each call
// advances the build. A finished build is prepared once, then entered as soon as activation is
// allowed, which can be in the same call.
void SceneManager::AdvanceBackground(BackgroundSceneLoad& load) {
  if (!load.build_) {
    load.sceneId_ = world_.CreateScene(load.name_);
    std::string file = SceneLoader::FileOf(load.path_);
    auto text = file.empty() ? std::nullopt : Assets::ReadFile(file);
    load.build_ = std::make_unique<SceneBuild>(world_, load.path_ + ".json", text ? std::string_view(*text) : "",
                                               load.sceneId_);
    if (!text) {
      load.build_.reset();
      load.failed_ = true;
      Log::Error("scenes: the scene '" + load.name_ + "' failed to load: no file '" + load.path_ + ".json' in " +
                 Assets::Root() + "; " + WhatStays());
    }
  }
  std::vector<ObjectRef>*& used = world_.Templates().used;
  // Points the world's record of used templates at this load for the length of the slice, then
  // puts the outer one back, so that templates are not credited to the wrong build.
  std::vector<ObjectRef>* outer = used;
  used = &load.templates_;
  // A load whose file was missing has no build, so failed_ must be tested first; it also keeps the
  // error from being logged twice. At Normal priority the limit passed is 2 * 64 = 128.
  const bool advanced = load.failed_ || load.build_->Advance(2 * ObjectsPerSlice(load.EffectivePriority()));
  used = outer;
  if (!advanced) {
    load.failed_ = true;
    Log::Error("scenes: the scene '" + load.name_ + "' failed to load: " + load.build_->Error() + "; " + WhatStays());
  }
  if (load.failed_) {
    if (load.build_) load.build_->Discard();
    world_.UnloadScene(load.sceneId_);
    // Marks the failed load as done too, so that EndFrame drops it from the list.
    load.done_ = true;
    return;
  }
  if (load.build_->Finished() && !load.prepared_) {
    load.prepared_ = true;
    if (Flow().prepare) Flow().prepare(load.sceneId_, load.templates_);
  }
  if (load.build_->Finished() && load.allow_) {
    // Set before Enter, so that listeners called from there already see the load as done.
    load.done_ = true;
    Enter(load.sceneId_, load.name_);
  }
}

void SceneManager::EndFrame() {
  if (!pending_.empty()) {
    // The slot is emptied before the build, so a request made by a listener during it is kept for
    // the next EndFrame.
    std::string name = std::move(pending_);
    pending_.clear();
    BuildAndEnter(name);
  }
  // Goes by index because a listener may start another background load and grow the list; that
  // load gets its first slice in this same pass. If several loads complete here, each is entered
  // in turn and the last stays active.
  for (size_t i = 0; i < background_.size(); ++i) AdvanceBackground(*background_[i]);
  background_.erase(std::remove_if(background_.begin(), background_.end(), [](auto& l) { return l->IsDone(); }),
                    background_.end());
}

// ---- the calls of game code ----

namespace {
// For the calls that start a load, which log when no manager runs. The queries ask Current()
// themselves and quietly answer with a default.
SceneManager* Manager(const char* action) {
  SceneManager* m = SceneManager::Current();
  if (!m) Log::Error(std::string("scenes: cannot ") + action + ": no scene manager is running");
  return m;
}
}  // namespace

const std::string& Scenes::ActiveName() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (SceneManager* m = SceneManager::Current()) return m->ActiveName();
  return World::HasCurrent() ? World::Current().SceneName(World::Current().ActiveScene()) : none;
}
int Scenes::ActiveBuildIndex() {
  SceneManager* m = SceneManager::Current();
  return m ? m->ActiveBuildIndex() : -1;
}
bool Scenes::Exists(std::string_view name) {
  SceneManager* m = SceneManager::Current();
  return m && m->IndexOf(name) >= 0;
}
int Scenes::Count() {
  SceneManager* m = SceneManager::Current();
  return m ? m->Count() : 0;
}
bool Scenes::Load(std::string_view name) {
  SceneManager* m = Manager("load a scene");
  // True means only that the request was queued; the build at the end of the frame can still fail.
  return m && m->RequestLoad(name);
}
bool Scenes::Load(int buildIndex) {
  SceneManager* m = Manager("load a scene");
  return m && m->RequestLoad(buildIndex);
}
std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name) {
  SceneManager* m = Manager("load a scene in the background");
  return m ? m->LoadInBackground(name) : nullptr;
}
void Scenes::SetBackgroundPriority(LoadPriority priority) { Flow().priority = priority; }
LoadPriority Scenes::BackgroundPriority() { return Flow().priority; }

int Scenes::OnLoaded(std::function<void(const std::string& name)> listener) {
  // Tokens count up from 1 and are not reused after a removal, so an old token cannot remove a
  // newer listener.
  int token = Flow().nextToken++;
  Listeners().push_back({token, std::move(listener)});
  return token;
}
void Scenes::RemoveOnLoaded(int token) {
  auto& l = Listeners();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const Listener& x) { return x.token == token; }), l.end());
}

}  // namespace eng
