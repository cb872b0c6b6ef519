// Drawing a busy frame with the software renderer: 400 sprites and 30 UI
// elements with 10 texts, through our renderer (scene walk, ordering,
// transforms, draw list, SDL calls, present) against the same textures drawn
// by bare SDL calls from precomputed rects.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "BareFrame.h"
#include "IdleCpuDisplay.h"
#include "Targets.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioTypes.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"

namespace {

// Sprite i takes entry i % 8, so the divisor in BuildWorld and the length of this array must
// change together.
const char* const kPictures[] = {"sprites/cat/run_0",      "sprites/cat/run_3",     "sprites/hazards/trash_can",
                                 "sprites/hazards/dog",    "sprites/hazards/bird_0", "sprites/shields/icon_rain",
                                 "sprites/shields/icon_dog", "sprites/effects/spark"};
// Picked by i % 5. The null entry leaves an image without a sprite, which ReadFrame turns into a
// plain filled rect; elements 4, 14, 19 and 29 get it, since 9 and 24 are labels.
const char* const kUiPictures[] = {"sprites/hud/button", "sprites/hud/pause", "sprites/hud/heart_full",
                                   "sprites/hud/bird_icon", nullptr};

// One window, one engine and the busy scene. Each run builds its own: the
// benchmarks run shuffled, and only one engine is current at a time.
class DrawScene {
 public:
  // Returns null when there is no display or the backend did not open, so a caller that gets a
  // scene can rely on its world being built and two frames having run.
  static std::unique_ptr<DrawScene> Make() {
    std::unique_ptr<DrawScene> s;
    if (bench::EnsureDisplay()) s = std::make_unique<DrawScene>();
    if (s && !s->ready) s.reset();
    return s;
  }

  DrawScene() {
    eng::RegisterRenderTypes();
    eng::RegisterUiTypes();
    eng::RegisterAudioTypes();
    engine = std::make_unique<eng::Engine>();  // the backend opens on it
    eng::BackendConfig config;
    config.softwareRenderer = true;
    // With vsync on, presenting would wait for the screen's refresh and the benchmark would time
    // that wait.
    config.vsync = false;
    ready = backend.Open(config);
    // After a failed open nothing is built and `first` stays null; Make drops such a scene before
    // Nudge can be called on it.
    if (!ready) return;
    engine->AddSystem(&backend);
    BuildWorld();
    BuildUi();
    engine->RunFrame(1.0f / 60);  // every picture and text is made once
    engine->RunFrame(1.0f / 60);
  }
  // Members are destroyed in reverse order, which would end the engine before the backend, so the
  // body takes them down by hand: unhook the backend, close it, then drop the engine.
  ~DrawScene() {
    if (engine) engine->RemoveSystem(&backend);
    backend.Close();  // while the engine it opened on is there
    engine.reset();
  }

  // Moves one sprite a little, so that no frame looks like the last one.
  void Nudge() {
    // The sign flips on each call (-0.01, +0.01, -0.01), so the sprite swings between two places
    // and does not drift however many iterations run.
    step = -step;
    first->GetTransform().Translate({step, 0, 0});
  }

  eng::SdlBackend backend;
  std::unique_ptr<eng::Engine> engine;
  eng::SpriteRenderer* first = nullptr;
  float step = 0.05f;  // a few pixels: a change to be seen
  bool ready = false;

 private:
  void BuildWorld() {
    eng::SceneObject* cam = eng::CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->Add<eng::Camera>()->orthographicSize = 5;
    for (int i = 0; i < 400; ++i) {
      eng::SceneObject* o = eng::CreateObject("Sprite");
      // A grid of 25 columns and 16 rows centred on the origin: x runs from -8.4 to 8.4, y from
      // -4.5 to 4.5, and z cycles through 0, 1, 2. Sprite 30 is in column 5, row 1, so it stands
      // at (-4.9, -3.9, 0).
      o->GetTransform().SetPosition({float(i % 25) * 0.7f - 8.4f, float(i / 25) * 0.6f - 4.5f, float(i % 3)});
      float scale = 0.5f + 0.1f * float(i % 5);
      // Every fourth sprite is mirrored by a negative x scale and every third is given an angle,
      // sprite 3 for example 21 degrees, so the frame mixes straight and turned pictures.
      o->GetTransform().SetLocalScale({i % 4 == 0 ? -scale : scale, scale, 1});
      if (i % 3 == 0) o->GetTransform().SetLocalEulerAngles({0, 0, float(i * 7 % 360)});
      auto* r = o->Add<eng::SpriteRenderer>();
      r->sprite = eng::Sprite::Load(kPictures[i % 8]);
      // 5 and 8 share no factor, so each order value holds all eight pictures and sorting by order
      // alone does not gather the sprites by texture.
      r->orderInLayer = i % 5;
      r->color = eng::Color(1, 1, 1, i % 6 == 0 ? 0.7f : 1);
      if (!first) first = r;
    }
  }
  void BuildUi() {
    auto* canvas = eng::CreateObject("Canvas")->Add<eng::Canvas>();
    for (int i = 0; i < 30; ++i) {
      eng::SceneObject* o = eng::CreateObject("Element", &canvas->Object());
      auto* layout = o->Add<eng::RectLayout>();
      layout->size = {300, 90};
      // Five columns 360 apart and six rows 150 apart, centred on zero: element 7 is in column 2,
      // row 1, at (0, -225).
      layout->position = {float(i % 5) * 360 - 720, float(i / 5) * 150 - 375};
      if (i % 3 == 0) {
        auto* label = o->Add<eng::TextLabel>();
        label->fontSize = 44;
        // The number differs on each label (0, 411, 822 and so on), so no two labels have the same
        // text.
        label->SetText("Distance " + std::to_string(i * 137) + " <size=30>meters</size>");
      } else {
        auto* image = o->Add<eng::UiImage>();
        if (const char* path = kUiPictures[i % 5]) image->sprite = eng::Sprite::Load(path);
        image->color = eng::Color(1, 1, 1, 0.9f);
      }
    }
  }
};

void BM_OurDraw400(benchmark::State& state) {
  std::unique_ptr<DrawScene> scene = DrawScene::Make();
  if (!scene) return state.SkipWithError("no display to draw on");
  // The frames drawn while the scene was built must not count against the iterations.
  int before = scene->backend.DrawnFrames();
  for (auto _ : state) {
    scene->Nudge();
    scene->engine->RunFrame(1.0f / 60);
  }
  // The backend can skip a frame that looks unchanged; a skipped one costs little and would make
  // the average look better than real drawing.
  if (scene->backend.DrawnFrames() - before != int(state.iterations())) state.SkipWithError("a frame was not drawn");
}
BENCHMARK(BM_OurDraw400)->Unit(benchmark::kMicrosecond);

// The frame as bare SDL calls: the textures and rects of the scene's last
// frame, read once, then drawn every iteration.
void BM_BareSdlDraw400(benchmark::State& state) {
  std::unique_ptr<DrawScene> scene = DrawScene::Make();
  if (!scene) return state.SkipWithError("no display to draw on");
  SDL_Renderer* renderer = scene->backend.Renderer();
  std::vector<bench::BareDraw> frame = bench::ReadFrame(scene->backend);
  if (!renderer || frame.size() != 430) return state.SkipWithError("the scene's frame was not read");
  for (auto _ : state) bench::DrawBareFrame(renderer, frame);
}
BENCHMARK(BM_BareSdlDraw400)->Unit(benchmark::kMicrosecond);

NL_TARGET("draw-400", "BM_OurDraw400", "BM_BareSdlDraw400", 1.3);

}  // namespace
