#include "app/GameSession.h"

#include <filesystem>

#include "bot/AutoPlayer.h"
#include "bot/BotReport.h"
#include "core/CoreTypes.h"
#include "hazards/HazardsTypes.h"
#include "hud/HudTypes.h"
#include "kit/KitTypes.h"
#include "kit/PlayerPreferences.h"
#include "localization/LanguageChoice.h"
#include "localization/LocalizationTypes.h"
#include "platform/Engine.h"
#include "platform/backend/Backend.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioTypes.h"
#include "platform/base/Log.h"
#include "platform/base/StartupTimes.h"
#include "platform/bridges/BridgesTypes.h"
#include "platform/bridges/desktop/SimulatedAdNetwork.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlainFile.h"
#include "platform/storage/Settings.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiTypes.h"
#include "kit/ControlBindings.h"
#include "player/PlayerTypes.h"
#include "services/ServicesTypes.h"
#include "world/WorldTypes.h"
#include "social/SocialTypes.h"

namespace app {

// The one list of the folders' type lists, engine modules first and each
// folder after the folders its types derive from.
void RegisterAllTypes() {
  eng::RegisterPhysicsTypes();
  eng::RegisterRenderTypes();
  eng::RegisterUiTypes();
  eng::RegisterAudioTypes();
  eng::RegisterAnimationTypes();
  eng::RegisterBridgesTypes();
  game::RegisterCoreTypes();
  game::RegisterKitTypes();
  game::RegisterPlayerTypes();
  game::RegisterHudTypes();
  game::RegisterWorldTypes();
  game::RegisterHazardsTypes();
  game::RegisterServicesTypes();
  game::RegisterLocalizationTypes();
  game::RegisterSocialTypes();
}

// Counts the log lines of the run, for the summary.
class GameSession::LineCounter : public eng::LogSink {
 public:
  LineCounter() { eng::Log::AddSink(this); }
  ~LineCounter() override { eng::Log::RemoveSink(this); }
  void Write(const eng::LogLine&) override { ++count; }
  int count = 0;
};

GameSession::GameSession(RunOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
  Finish();
  // The backend was opened on this engine: it closes while the engine is there.
  if (backend_) backend_->Close();
  engine_.reset();
}

bool GameSession::Fail(std::string error) {
  error_ = std::move(error);
  return false;
}

eng::EngineConfig GameSession::EngineConfigOf() const {
  eng::EngineConfig config;
  config.assetsDir = options_.assetsDir;
  config.dataDir = options_.dataDir;
  config.screenWidth = options_.width;
  config.screenHeight = options_.height;
  config.seed = options_.seed;
  config.seeded = true;
  config.language = options_.language;
  config.loadProjectSettings = true;
  config.loadInputSettings = true;
  config.systems = true;
  return config;
}

bool GameSession::Start(eng::Backend* backend) {
  lines_ = std::make_unique<LineCounter>();
  RegisterAllTypes();

  if (!options_.assetsDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.assetsDir, ec))
      return Fail("no asset folder at '" + options_.assetsDir + "'");
  }
  std::string error;
  if (!options_.traceFile.empty() && !trace_.Open(options_.traceFile, error)) return Fail(error);
  // The report is written at the end; a folder that is not there is found now, not after the run.
  if (!options_.autoplayReport.empty() && !eng::WritePlainFile(options_.autoplayReport, "", error))
    return Fail("cannot write the autoplay report: " + error);

  eng::EngineConfig config = EngineConfigOf();
  config.first = backend;
  engine_ = std::make_unique<eng::Engine>(config);
  trace_.UseClock(engine_->GetClock());
  if (engine_->LanguageRejected()) return Fail("--lang " + options_.language + " names no language");
  // The player's choices from the settings screen: --lang wins over the stored language.
  if (options_.language.empty()) game::LanguageChoice::ApplyStored();
  game::ControlBindings::ApplyStored();
  scenes_ = engine_->GetScenes();
  if (backend) {
    backend_ = backend;
    eng::BackendConfig window;
    window.width = options_.width;
    window.height = options_.height;
    window.sizeGiven = options_.sizeGiven;
    // A cap of its own replaces the display's pace, so the display must not hold a present back.
    window.frameCap = float(options_.frameCap);
    window.vsync = options_.frameCap == 0;
    // Below this the panels' texts would shrink past their floor and stop being readable.
    window.minWidth = 640;
    window.minHeight = 480;
    // A window opens where it was last time (the engine has read the store).
    window.rememberPlacement = !backend->IsHeadless();
    // Without a window no one sees a frame: the run simulates and does not draw.
    window.drawFrames = !backend->IsHeadless() || options_.drawHeadless;
    if (!backend->Open(window))
      return Fail(backend->IsHeadless() ? "the headless backend cannot open"
                                        : "cannot open the window (see the log above)");
  }
  game::PlayerPreferences::ApplySoundLevels();  // on the device the backend opened
  // The desktop's ad network. Headless, or with a fixed frame time, it runs in
  // lock-step with the frames so that a run repeats exactly; else on real time.
  // A recorded run too, so that its replay meets the same adverts.
  const bool lockstep = options_.headless || options_.dt.has_value() || !options_.record.empty();
  engine_->SetAdNetwork(std::make_unique<eng::SimulatedAdNetwork>(
      engine_->GetMailbox(), options_.ads, options_.seed, lockstep ? &engine_->GetClock() : nullptr));

  if (!options_.inputFile.empty() && !script_.Read(options_.inputFile, error)) return Fail(error);

  if (!scenes_->ReadSceneList()) return Fail("the scene list cannot be read (see the log)");
  if (scenes_->Count() == 0) return Fail("the scene list is empty");
  const std::string scene = options_.scene.empty() ? scenes_->NameAt(0) : options_.scene;
  if (scenes_->IndexOf(scene) < 0) {
    std::string known;
    for (int i = 0; i < scenes_->Count(); ++i) known += (i ? ", " : "") + scenes_->NameAt(i);
    return Fail("no scene named '" + scene + "' in the scene list (it has: " + known + ")");
  }
  if (options_.autoplay)
    bot_ = std::make_unique<bot::AutoPlayer>(*options_.autoplay, options_.autoplayJitter, options_.seed);
  eng::StartupTimes::Scope timing(eng::StartupTimes::Scene);
  if (!scenes_->LoadNow(scene)) return Fail("the scene '" + scene + "' failed to load (see the log)");
  trace_.Flush();
  return true;
}

void GameSession::RunFrame(float dt) {
  const int frame = framesRun_ + 1;
  trace_.SetFrame(frame);
  script_.Apply(frame, onPointer ? onPointer : RouteScriptPointer);
  // The bot's presses join the same queue as the keys and the script.
  if (bot_) bot_->BeforeFrame(dt);
  engine_->RunFrame(dt);
  framesRun_ = frame;
  trace_.Flush();
}

float GameSession::NextFrameTime(float fallback) const { return script_.FrameTime(framesRun_ + 1, fallback); }

// --frames wins; without it a recording's end frame ends the run.
bool GameSession::FramesDone() const {
  if (options_.frames) return framesRun_ >= *options_.frames;
  const std::optional<int> end = script_.EndFrame();
  return end && framesRun_ >= *end;
}

bool GameSession::AutoplayOver() const { return bot_ && bot_->GameOver(); }

bool GameSession::Finish() {
  if (finished_ || !engine_) return finishError_.empty() && trace_.Error().empty();
  finished_ = true;
  if (eng::Settings::Unsaved()) eng::Settings::Save();
  std::string error;
  if (bot_ && !options_.autoplayReport.empty() &&
      !eng::WritePlainFile(options_.autoplayReport, bot::ReportJson(*bot_, options_.seed, framesRun_) + "\n", error))
    finishError_ = "cannot write the autoplay report: " + error;
  if (!trace_.Close()) finishError_ += (finishError_.empty() ? "" : "; ") + trace_.Error();
  return finishError_.empty();
}

std::string GameSession::Summary() const {
  const eng::World& world = engine_->GetWorld();
  size_t objects = world.CountObjects(world.ActiveScene()) + world.CountObjects(eng::kScenePersistent);
  return "ran " + std::to_string(framesRun_) + " frames of the scene '" + scenes_->ActiveName() + "' (" +
         std::to_string(objects) + " objects, " + std::to_string(lines_ ? lines_->count : 0) + " log lines)";
}

}  // namespace app
