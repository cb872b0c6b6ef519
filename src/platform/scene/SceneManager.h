#pragma once
// Loads scenes by name or build index from the scene list asset, as a step of
// the frame: a requested load takes effect at the end of the frame, replacing
// the active scene (objects kept across loads stay); a background load builds
// its scene in slices over several frames, dormant until it is activated.
// The scene list (asset "scenes"):
//   {"scenes": ["scenes/Entry", "scenes/Splash", "scenes/Street"]}
// in build order; a scene's name is the last part of its path.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scenes.h"

namespace eng {

class World;
class BackgroundSceneLoad;

class SceneManager;

// One engine's scene flow (see base/Service.h): its manager, the default
// priority of background loads and who hears of loaded scenes.
struct SceneFlow {
  struct Listener {
    int token;
    std::function<void(const std::string&)> call;
  };
  SceneManager* manager = nullptr;
  LoadPriority priority = LoadPriority::Normal;
  std::vector<Listener> listeners;
  // Readies a scene built in the background before it is shown (the drawing
  // backend makes its pictures), with the templates its build used.
  std::function<void(uint32_t sceneId, const std::vector<ObjectRef>& templates)> prepare;
  int nextToken = 1;
};

class SceneManager : public EngineSystem {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  static SceneManager* Current();

  // Reads the scene list asset; false (and an error in the log) when it cannot.
  bool ReadSceneList(const std::string& assetPath = "scenes");
  void SetSceneList(std::vector<std::string> paths);
  int Count() const { return int(paths_.size()); }
  int IndexOf(std::string_view name) const;  // -1 when not in the list
  std::string NameAt(int buildIndex) const;

  // Builds and enters a scene at once (start-up); false with the error logged.
  bool LoadNow(std::string_view name);
  bool RequestLoad(std::string_view name);
  bool RequestLoad(int buildIndex);
  std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
  bool Loading() const { return !pending_.empty() || !background_.empty(); }

  const std::string& ActiveName() const;
  int ActiveBuildIndex() const;

  // Objects a background load builds per frame at a priority.
  static int ObjectsPerSlice(LoadPriority priority);
  // What readies each scene built in the background (see SceneFlow::prepare); none: nothing.
  static void SetPreparer(std::function<void(uint32_t sceneId, const std::vector<ObjectRef>& templates)> prepare);

  void EndFrame() override;

 private:
  bool Known(std::string_view name, const char* action) const;
  // "the scene 'Street' stays", or "no scene is loaded" before the first.
  std::string WhatStays() const;
  bool BuildAndEnter(const std::string& name);
  void Enter(uint32_t sceneId, const std::string& name);
  void AdvanceBackground(BackgroundSceneLoad& load);

  World& world_;
  std::vector<std::string> paths_;
  std::string pending_;
  bool entered_ = false;  // a scene has been entered
  std::vector<std::shared_ptr<BackgroundSceneLoad>> background_;
};

}  // namespace eng
