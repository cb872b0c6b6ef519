#pragma once
// One run of the game from its options, shared by the headless and the
// windowed run: the registered types, the asset folder, the project and input
// settings, the settings store, the scene list, the engine with its input and
// scene systems, the random seed, the input script, the trace, and the first
// scene entered.
//
//   GameSession session(options);
//   if (!session.Start(backend)) { print session.Error(); return 2; }
//   while (!session.FramesDone()) session.RunFrame(dt);
//   session.Finish();
#include <functional>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "app/RunOptions.h"
#include "app/TraceWriter.h"
#include "platform/Engine.h"

namespace bot {
class AutoPlayer;
}

namespace eng {
class Backend;
class Engine;
class SceneManager;
}  // namespace eng

namespace app {

// Registers the component types of every engine module and of the game.
void RegisterAllTypes();

class GameSession {
 public:
  explicit GameSession(RunOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Sets everything up and enters the first scene. A backend given here is
  // opened on the session's engine and takes part in the frame before the
  // engine's own systems, so that the input it feeds is seen the same frame.
  // The session closes it when it ends (a later Close does nothing).
  // False: Error() says why, and the process should exit with status 2.
  bool Start(eng::Backend* backend = nullptr);
  const std::string& Error() const { return error_; }

  // Runs the next frame, the script's commands for it first.
  void RunFrame(float dt);
  int FramesRun() const { return framesRun_; }
  // The time step the input script gives the next frame (a recording's), or `fallback`.
  float NextFrameTime(float fallback) const;
  // --frames N was given and N frames ran.
  bool FramesDone() const;
  // The bot plays (--autoplay) and the run is over: nothing more will happen.
  bool AutoplayOver() const;
  bot::AutoPlayer* Bot() { return bot_.get(); }
  // Saves unsaved settings, writes the autoplay report and closes the trace;
  // false when the report or the trace could not be written whole
  // (FinishError says why; the process should exit 1).
  bool Finish();
  const std::string& FinishError() const { return finishError_; }
  // "ran 120 frames of the scene 'Example' (5 objects, 2 log lines)"
  std::string Summary() const;

  eng::Engine& GetEngine() { return *engine_; }
  eng::SceneManager& GetScenes() { return *scenes_; }
  // What the engine is made from, by the options.
  eng::EngineConfig EngineConfigOf() const;
  const RunOptions& Options() const { return options_; }
  const InputScript& Script() const { return script_; }

  // Receives the script's pointer commands; until set, they go to the UI as
  // the first pointer (as a mouse would).
  std::function<void(const PointerCommand&)> onPointer;

 private:
  bool Fail(std::string error);
  class LineCounter;

  RunOptions options_;
  std::string error_;
  std::string finishError_;
  std::unique_ptr<LineCounter> lines_;
  TraceWriter trace_;
  std::unique_ptr<eng::Engine> engine_;
  eng::SceneManager* scenes_ = nullptr;
  eng::Backend* backend_ = nullptr;
  InputScript script_;
  std::unique_ptr<bot::AutoPlayer> bot_;
  int framesRun_ = 0;
  bool finished_ = false;
};

}  // namespace app
