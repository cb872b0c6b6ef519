#pragma once
// Scene loading by name or build index, in the order of the scene list asset.
// The SceneManager (scene/SceneManager.h) does the work; these calls reach the
// running one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// How much of a background load is built each frame.
enum class LoadPriority { Low, Normal, High };

class SceneLoad {
 public:
  virtual ~SceneLoad() = default;
  virtual float Progress() const = 0;        // 0..0.9 while building, 1 when done
  virtual bool IsDone() const = 0;           // activated, or failed
  virtual void AllowActivation(bool allow) = 0;
  virtual bool ActivationAllowed() const = 0;
  virtual void SetPriority(LoadPriority priority) = 0;
  virtual bool Failed() const { return false; }  // the file had an error; the current scene stays
};

class Scenes {
 public:
  static const std::string& ActiveName();
  static int ActiveBuildIndex();
  static bool Exists(std::string_view name);
  static int Count();
  // Replace the current scene at the end of the frame; false (and an error in
  // the log) when the name or index is not in the scene list.
  static bool Load(std::string_view name);
  static bool Load(int buildIndex);
  // Build the scene over several frames; it replaces the current one once
  // activation is allowed. nullptr when the name is unknown.
  static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
  // The priority of background loads that were given none of their own.
  static void SetBackgroundPriority(LoadPriority priority);
  static LoadPriority BackgroundPriority();
  // Called after a scene became active.
  static int OnLoaded(std::function<void(const std::string& name)> listener);
  static void RemoveOnLoaded(int token);
};

}  // namespace eng
