// The window backend on SDL's dummy video driver: what it draws (read back from a screenshot),
// and keys and gamepad buttons fed to the named buttons.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/backend/Backend.h"
#include "platform/backend/WindowPlacement.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlTextRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLimits.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

#include "platform/render/LogMentions.h"

using namespace eng;

namespace {

// Opens an SdlBackend in a small window, feeds it SDL events and engine frames, and reads the
// outcome from screenshots, the render device's counters, the log and Input. A test builds its
// scene or pushes events first, then calls Step, which handles the events before running the
// frame. Asset root, input settings and environment variables are shared by the whole process, so
// tests that change the root put it back. The two smaller fixtures at the end open backends of
// their own, because they need other conditions before the window opens.
constexpr const char* kBindings = R"({"buttons": [
  {"name": "MainAction", "keys": ["Space"], "gamepad": ["South"]},
  {"name": "Pause", "keys": ["F11", "Return"], "gamepad": ["Start"]}]})";

class SdlBackendTest : public testing_support::EngineTest {
 protected:
  // Types, asset root and button bindings are in place before the window opens and before the
  // systems join the engine.
  SdlBackendTest() {
    // No window pops up on a developer's desk; ctest sets the same.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The last argument 0 keeps a driver that is already set, so the sound test still has to check
    // which one it got.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    Assets::SetRoot(NL_ASSET_DIR);
    InputSettings settings;
    std::string error;
    EXPECT_TRUE(InputSettings::Parse(kBindings, "test bindings", settings, error)) << error;
    InputSettings::Install(std::move(settings));
    backend = CreateSdlBackend();
    BackendConfig config;
    config.width = 320;
    config.height = 180;
    // Only remembered here, since ASSERT cannot leave a constructor; tests that need the window
    // assert it first.
    opened = backend->Open(config);
    engine.AddSystem(backend.get());
    engine.AddSystem(&input);
  }
  // The engine belongs to the base class and outlives backend and input, so both must leave it
  // before they are destroyed.
  ~SdlBackendTest() override {
    engine.RemoveSystem(&input);
    engine.RemoveSystem(backend.get());
    backend->Close();
    InputSettings::Uninstall();
  }
  // Events come first, so a key pushed before Step is seen by the game in that same frame.
  void Step() {
    backend->HandleEvents();
    Frame();
  }
  // Queues a key event for the next Step. SDL copies the event, so the local one may go. Only the
  // key code, state and modifiers are filled in; the scancode stays zero.
  static void Key(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Backend> backend;
  InputSystem input;
  bool opened = false;
};

// Converts first, so that the result reads as 0xRRGGBB whatever format the file was loaded in. The
// pitch is in bytes, hence the division by four, and the mask drops the alpha. The position is not
// checked against the surface.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 p = static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x];
  SDL_FreeSurface(rgba);
  return p & 0xFFFFFF;
}

TEST_F(SdlBackendTest, DrawsTheWorldAndTheUiIntoTheScreenshot) {
  ASSERT_TRUE(opened);
  EXPECT_FALSE(backend->IsHeadless());
  SceneObject* cam = CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPosition({0, 0, -10});
  Camera* camera = cam->Add<Camera>();
  camera->orthographicSize = 5;
  camera->background = Color(0.2f, 0.4f, 0.6f, 1);
  // The 16-pixel white square, stretched over two units (36 pixels) and tinted green.
  SceneObject* box = CreateObject("Box");
  // At 100 pixels a unit the picture is 0.16 units wide, and 0.16 * 12.5 = 2. The camera shows 10
  // units over 180 pixels, 18 a unit, so the box covers x 142 to 178 and y 72 to 108 around the
  // middle.
  box->GetTransform().SetLocalScale({12.5f, 12.5f, 1});
  SpriteRenderer* r = box->Add<SpriteRenderer>();
  r->sprite = Sprite::Load("sprites/hud/white");
  r->color = Color(0, 1, 0, 1);
  // A red square in the top left corner of the UI.
  auto* canvas = CreateObject("Canvas")->Add<Canvas>();
  canvas->referenceResolution = {320, 180};
  SceneObject* corner = CreateObject("Corner", &canvas->Object());
  auto* layout = corner->Add<RectLayout>();
  // Anchors and pivot all at the top left put the square's corner on the canvas's corner. The
  // reference resolution equals the window's size, so its 40 units are 40 pixels and (20, 20) is
  // its middle.
  layout->anchorMin = layout->anchorMax = layout->pivot = {0, 1};
  layout->size = {40, 40};
  corner->Add<UiImage>()->color = Color(1, 0, 0, 1);

  Step();
  std::string file = (std::filesystem::temp_directory_path() / ("nl_sdl_backend_test_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(backend->SaveScreenshot(file));
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 180);
  EXPECT_EQ(PixelAt(shot, 20, 20), 0xFF0000u);   // the UI's red corner
  EXPECT_EQ(PixelAt(shot, 160, 90), 0x00FF00u);  // the green box in the middle
  // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, that is 0x33, 0x66 and 0x99.
  EXPECT_EQ(PixelAt(shot, 300, 160), 0x336699u); // the camera's background
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
  // A place that takes no whole picture is a failure, never "saved".
  for (const std::string& bad : std::vector<std::string>{"/dev/full", "/nonexistent-nl-dir/shot.png",
                                                         std::filesystem::temp_directory_path().string()})
    EXPECT_FALSE(backend->SaveScreenshot(bad)) << bad;
}

// SDL's own allocations, counted through its memory functions (which pass
// every call on to the ones SDL had).
struct SdlAllocations {
  // Static, because SDL takes plain function pointers: the lambdas below can capture nothing and
  // reach only statics.
  static inline int count = 0;
  static inline SDL_malloc_func malloc = nullptr;
  static inline SDL_calloc_func calloc = nullptr;
  static inline SDL_realloc_func realloc = nullptr;
  static inline SDL_free_func free = nullptr;
  // Fetches SDL's functions before replacing them. As every call is passed on to them, memory
  // taken before the swap can be freed during it and the other way round. Frees are not counted.
  SdlAllocations() {
    SDL_GetMemoryFunctions(&malloc, &calloc, &realloc, &free);
    SDL_SetMemoryFunctions([](size_t n) { return ++count, malloc(n); },
                           [](size_t n, size_t size) { return ++count, calloc(n, size); },
                           [](void* p, size_t n) { return ++count, realloc(p, n); }, [](void* p) { free(p); });
  }
  ~SdlAllocations() { SDL_SetMemoryFunctions(malloc, calloc, realloc, free); }
};

// The software renderer: a flipped picture is a copy of a mirror made once,
// and a scaled picture across the screen's edge is cut to the screen, so a
// frame of them draws the right pixels and makes no temporary surface.
TEST_F(SdlBackendTest, FlippedAndEdgeCrossingPicturesDrawRightWithoutTemporarySurfaces) {
  ASSERT_TRUE(opened);
  // What is checked here holds for the software renderer, so the test makes sure that it has that
  // one.
  ASSERT_STREQ(static_cast<SdlBackend*>(backend.get())->RendererName(), "software");
  const std::string svg = (std::filesystem::temp_directory_path() / ("nl_halves_" + std::to_string(::getpid()) + ".svg")).string();
  std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                        R"(<rect width="20" height="20" fill="#ff0000"/><rect x="20" width="20" height="20" fill="#0000ff"/></svg>)";
  auto halves = Sprite::Describe("test/halves", svg, {40, 20});
  SceneObject* cam = CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPosition({0, 0, -10});
  cam->Add<Camera>()->orthographicSize = 5;  // 18 pixels a unit: each picture 72x36, rasterised larger
  // Where each half should land. At 18 pixels a unit the upright picture's middle is at x = 160 -
  // 4 * 18 = 88 and y = 90 - 2.5 * 18 = 45. Each half is 36 wide, so red is centred at 70 and blue
  // at 106; flipping swaps them. A red point of -100 means that the red half lies off the screen
  // and is not looked at.
  struct Case {
    const char* name;
    Vec3 at;
    bool flipX, flipY;
    Vec2 redAt, blueAt;  // screen pixels
  } cases[] = {
      {"upright", {-4, 2.5f, 0}, false, false, {70, 45}, {106, 45}},
      {"flipped", {4, 2.5f, 0}, true, false, {250, 45}, {214, 45}},
      {"flipped both ways", {4, -2.5f, 0}, true, true, {250, 135}, {214, 135}},
      {"across the left edge", {-8.9f, -2.5f, 0}, false, false, {-100, -100}, {20, 135}},
      {"flipped across the right edge", {8.9f, 0, 0}, true, false, {-100, -100}, {300, 90}},
  };
  for (const Case& c : cases) {
    SceneObject* o = CreateObject(c.name);
    o->GetTransform().SetPosition(c.at);
    o->GetTransform().SetLocalScale({10, 10, 1});
    auto* r = o->Add<SpriteRenderer>();
    r->sprite = halves;
    r->flipX = c.flipX;
    r->flipY = c.flipY;
  }
  // Moves the camera by 0.1 up and then down again, so that each frame differs from the one
  // before. Six calls are made in all, an even number, which brings the camera back to where the
  // pixel positions of the cases hold.
  auto nudged = [&, i = 0]() mutable {
    cam->GetTransform().Translate({0, i++ % 2 ? -0.1f : 0.1f, 0});  // a new frame to draw
    Step();
  };
  nudged();  // the pictures, their mirrors and SDL's first copies of them are made
  nudged();
  auto* sdl = static_cast<SdlBackend*>(backend.get());
  const int drawn = sdl->DrawnFrames();
  {
    // Lives in a block of its own, so SDL has its functions back before the screenshot, which may
    // allocate.
    SdlAllocations allocations;
    for (int i = 0; i < 4; ++i) nudged();
    // Without this check, frames that were skipped as unchanged would pass the allocation test for
    // nothing.
    EXPECT_EQ(sdl->DrawnFrames() - drawn, 4);
    EXPECT_EQ(SdlAllocations::count, 0) << "SDL allocated while drawing";
  }
  std::string file = (std::filesystem::temp_directory_path() / ("nl_halves_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(backend->SaveScreenshot(file));
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_TRUE(shot) << IMG_GetError();
  for (const Case& c : cases) {
    if (c.redAt.x >= 0) {
      EXPECT_EQ(PixelAt(shot, int(c.redAt.x), int(c.redAt.y)), 0xFF0000u) << c.name;
    }
    EXPECT_EQ(PixelAt(shot, int(c.blueAt.x), int(c.blueAt.y)), 0x0000FFu) << c.name;
  }
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
  std::filesystem::remove(svg);
}

// The camera's size is half the height it shows, so a smaller size draws the cat larger. Each row
// gives the rasterisations expected since the row before.
TEST_F(SdlBackendTest, AVectorPictureIsRasterisedAgainOnlyWhenItsSizeOnScreenChangesMuch) {
  ASSERT_TRUE(opened);
  SceneObject* cam = CreateObject("Camera");
  cam->SetTag("MainCamera");
  Camera* camera = cam->Add<Camera>();
  SpriteRenderer* cat = CreateObject("Cat")->Add<SpriteRenderer>();
  cat->sprite = Sprite::Load("sprites/cat/idle");
  Step();
  // Drawn at most at the size rasterised, never at less than half of it.
  int made = RenderDevice::Current()->RasterCount();
  EXPECT_GE(made, 1);
  struct Zoom {
    float size;
    int newRasters;
  } zooms[] = {{4.6f, 0}, {5.2f, 0}, {2.5f, 1}, {2.4f, 0}, {3.8f, 0}, {5.5f, 1}, {6.0f, 0}};
  // With a quarter of headroom, the picture made at 2.5 is large enough down to size 2.0, so 2.4
  // needs no other. At 3.8 it is drawn at 2.0 / 3.8 = 0.53 of its size, still over half; at 5.5 it
  // would be 0.36, so a smaller one is made, which also serves 6.0.
  for (const Zoom& z : zooms) {
    camera->orthographicSize = z.size;
    Step();
    // A second frame at the same size must not rasterise again; the count below covers both.
    Step();
    EXPECT_EQ(RenderDevice::Current()->RasterCount() - made, z.newRasters) << "at size " << z.size;
    made = RenderDevice::Current()->RasterCount();
  }
}

TEST_F(SdlBackendTest, PicturesFirstShownTogetherAreEachMadeOnceWhateverTheirNumber) {
  ASSERT_TRUE(opened);
  SceneObject* cam = CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->Add<Camera>();
  const char* frames[] = {"run_0", "run_1", "run_2", "run_3", "run_4", "run_5", "idle", "jump_apex", "jump_fall"};
  for (const char* f : frames) {
    auto* r = CreateObject(f)->Add<SpriteRenderer>();
    r->sprite = Sprite::Load(std::string("sprites/cat/") + f);
    // Twice in the frame: still one texture.
    CreateObject(std::string(f) + " again")->Add<SpriteRenderer>()->sprite = r->sprite;
  }
  Step();
  // Eighteen renderers show nine pictures, and a single frame has to make them all: nothing is put
  // off to a later frame or made twice.
  EXPECT_EQ(RenderDevice::Current()->RasterCount(), 9);
  auto* device = static_cast<SdlBackend*>(backend.get())->Device();
  EXPECT_EQ(device->PictureCount(), 9);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SdlBackendTest, ALostDeviceMakesEveryPictureAndTextAgain) {
  ASSERT_TRUE(opened);
  SceneObject* cam = CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->Add<Camera>();
  CreateObject("Cat")->Add<SpriteRenderer>()->sprite = Sprite::Load("sprites/cat/idle");
  auto* canvas = CreateObject("Canvas")->Add<Canvas>();
  auto* label = CreateObject("Label", &canvas->Object())->Add<TextLabel>();
  label->Object().Add<RectLayout>();
  label->SetText("Nine Lives");
  Step();
  int made = RenderDevice::Current()->RasterCount();
  EXPECT_EQ(label->RenderCount(), 1);
  // SDL sends the first event when only the contents of render targets are lost and the second
  // when all textures are. The backend is expected to treat both alike: one more raster of the cat
  // and one more rendering of the label each time, so the label ends at 1 + 2 = 3.
  for (Uint32 reset : {Uint32(SDL_RENDER_TARGETS_RESET), Uint32(SDL_RENDER_DEVICE_RESET)}) {
    SDL_Event e{};
    e.type = reset;
    SDL_PushEvent(&e);
    Step();
    EXPECT_EQ(RenderDevice::Current()->RasterCount(), ++made);
  }
  EXPECT_EQ(label->RenderCount(), 3);
  EXPECT_TRUE(testing_support::Mentions(log, "the graphics device was reset"));
}

// A picture declaring a huge size is rasterised at most at the screen's size
// (with headroom), not at the size it declares nor the texture cap.
TEST_F(SdlBackendTest, AHugeDeclaredPictureIsRasterisedNoLargerThanTheScreen) {
  ASSERT_TRUE(opened);
  auto folder = std::filesystem::temp_directory_path() / ("nl_huge_svg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "sprites");
  std::ofstream(folder / "sprites/huge.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000" viewBox="0 0 10 10">)"
      << R"(<rect width="10" height="10" fill="#fff"/></svg>)";
  Assets::SetRoot(folder.string());
  SpriteRef huge = Sprite::Load("sprites/huge");
  // The root is changed just for the load and put back at once. The folder itself has to stay
  // until the frames are drawn, because the SVG is rasterised only then.
  Assets::SetRoot(NL_ASSET_DIR);
  ASSERT_TRUE(huge);
  SceneObject* cam = CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->Add<Camera>();
  CreateObject("Wall")->Add<SpriteRenderer>()->sprite = huge;  // 1000 units across
  Step();
  Step();
  std::filesystem::remove_all(folder);
  // The upper bound would also hold if nothing had been drawn, so this makes sure that something
  // was.
  EXPECT_GT(RenderDevice::Current()->LargestRaster(), 0);
  // 320 pixels wide with a quarter of headroom, and a pixel of rounding up.
  EXPECT_LE(RenderDevice::Current()->LargestRaster(), 401);
}

TEST_F(SdlBackendTest, APngPictureKeepsItsOwnSize) {
  auto folder = std::filesystem::temp_directory_path() / ("nl_png_sprite_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "sprites");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFFFFFFFF);
  ASSERT_EQ(IMG_SavePNG(s, (folder / "sprites/tile.png").c_str()), 0);
  SDL_FreeSurface(s);
  Assets::SetRoot(folder.string());
  SpriteRef tile = Sprite::Load("sprites/tile");
  Assets::SetRoot(NL_ASSET_DIR);
  // The picture is never drawn here, so its folder can go as soon as Load has read the size.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(tile);
  EXPECT_FALSE(tile->IsVector());
  EXPECT_EQ(tile->PixelSize(), Vec2(40, 20));
  // 100 pixels make one unit of the world: 40 by 20 pixels are 0.4 by 0.2.
  EXPECT_EQ(tile->WorldSize(), Vec2(0.4f, 0.2f));
}

// Turns marked-up text into an image through the current device, as a label would. The request
// only points at the local spans, so it must not be kept after the call. A wrap width of 0 leaves
// lines unbroken except at newlines.
TextImage Render(const std::string& text, int wrapWidth, float size = 40) {
  std::vector<TextSpan> spans;
  ParseRichText(text, size, spans);
  TextRequest request;
  request.spans = &spans;
  request.font = "fonts/DejaVuSans";
  request.wrapWidth = wrapWidth;
  return RenderDevice::Current()->RenderText(request);
}

TEST_F(SdlBackendTest, TextsWrapToTheirWidthAndShareBaselinesAcrossSizes) {
  ASSERT_TRUE(opened);
  const std::string words = "one two three four five six seven";
  TextImage line = Render(words, 0);
  TextImage wrapped = Render(words, 200);
  ASSERT_TRUE(line.handle && wrapped.handle);
  EXPECT_GT(line.width, 400);
  EXPECT_LE(wrapped.width, 200);
  // Over 400 pixels of text do not go into two lines of 200, so at least three are expected.
  EXPECT_GE(wrapped.height, 3 * line.height);
  EXPECT_EQ(Render("a\nb", 0).height, 2 * line.height);

  TextImage mixed = Render("12 <size=80>m</size>", 0);
  EXPECT_EQ(mixed.height, Render("m", 0, 80).height);  // one line, as tall as its tallest part
  TextImage cjk = Render("跳跳跳跳跳跳跳跳", 100);     // no spaces, yet it breaks
  EXPECT_LE(cjk.width, 100);
  EXPECT_GT(Render("اقفز يا قطتي", 0).width, 0);
  EXPECT_EQ(Render("", 0).handle, 0u);
  EXPECT_EQ(testing_support::MentionCount(log, "text:"), 0);  // every font was found
}

// A thousand letters at a huge size are measured whole without rasterising
// them, and no surface made on the way to their image (the glyph runs
// included) passes the pixel bounds; a label cuts such a text once, saying so.
TEST_F(SdlBackendTest, AHugeTextMakesNoSurfaceBeyondTheBounds) {
  ASSERT_TRUE(opened);
  std::string words, arabic;
  while (CodePointCount(words) < kMaxLabelCharacters) words += "word ";
  while (CodePointCount(arabic) < kMaxLabelCharacters) arabic += "قطة ";
  // Filled to the character limit of a label, so that the label below is cut for its size on
  // screen and not for its length. The Arabic text is counted in code points too, since its
  // letters take two bytes each.
  const std::string line(kMaxLabelCharacters, 'W');
  struct Case {
    const char* what;
    const std::string& text;
    float size;
    int wrapWidth;
  } cases[] = {
      {"one line beyond any font size", line, 100000, 0},
      {"one line at a large size", line, 300, 0},
      {"words wrapped to a width beyond the side", words, 300, 20000},
      {"words wrapped, beyond any font size", words, 100000, 3000},
      {"right to left", arabic, 400, 0},
  };
  // A renderer apart from the device's, so that its largest surface tells only of the texts in
  // this table.
  SdlTextRenderer renderer;
  std::vector<TextSpan> spans;
  for (const Case& c : cases) {
    ParseRichText(c.text, c.size, spans);
    TextRequest request;
    request.spans = &spans;
    request.font = "fonts/DejaVuSans";
    request.wrapWidth = c.wrapWidth;
    const auto [width, height] = renderer.Size(request);
    // Proves that the case is really too large: Size reports the whole text, while the image made
    // from the same request must come out within the bounds.
    EXPECT_FALSE(WithinTextBounds(width, height)) << c.what << ": " << width << "x" << height;
    SDL_Surface* image = renderer.Render(request);
    ASSERT_NE(image, nullptr) << c.what;
    EXPECT_TRUE(WithinTextBounds(image->w, image->h)) << c.what;
    SDL_FreeSurface(image);
    // Looks at the surfaces made on the way as well; a small final image alone would not show that
    // a huge one had been made before it.
    EXPECT_LE(renderer.LargestSurface(), kMaxTextPixels) << c.what;
  }

  auto* label = CreateObject("Long")->Add<TextLabel>();
  label->fontSize = 100000;
  for (const std::string& text : {line, words}) {
    label->SetText(text);
    const TextImage& image = label->Image(*RenderDevice::Current(), 1, 0);
    EXPECT_NE(image.handle, 0u);
    EXPECT_TRUE(WithinTextBounds(image.width, image.height)) << image.width << "x" << image.height;
  }
  // Two different texts are cut on the same label, yet the log names it once.
  EXPECT_EQ(testing_support::MentionCount(log, "the text of 'Long'"), 1);
}

// A line within the bounds keeps every letter: its last one reaches the
// image's right edge (the last columns hold ink) in every size the HUD uses.
TEST_F(SdlBackendTest, ALineWithinTheBoundsIsDrawnToItsLastLetter) {
  ASSERT_TRUE(opened);
  SdlTextRenderer renderer;
  std::vector<TextSpan> spans;
  for (const char* text : {"PRESS SPACE TO CONTINUE", "TAP TO CONTINUE", "LEERTASTE ZUM WEITERSPIELEN"})
    for (float size : {20.0f, 33.0f, 50.0f}) {
      ParseRichText(text, size, spans);
      TextRequest request;
      request.spans = &spans;
      request.font = "fonts/DejaVuSans-Bold";
      SDL_Surface* image = renderer.Render(request);
      ASSERT_NE(image, nullptr) << text;
      int inkAtTheEnd = 0;
      // Looks at the last fortieth of the width, at least two columns, which leaves room for the
      // small gap that a font may put after its last letter. An image 800 wide is checked over its
      // last 20 columns.
      const int columns = std::max(2, image->w / 40);
      // The top byte of each pixel is its alpha; over 128 counts as ink, so faint smoothed edges
      // do not.
      for (int y = 0; y < image->h; ++y)
        for (int x = image->w - columns; x < image->w; ++x)
          inkAtTheEnd += (static_cast<const uint32_t*>(image->pixels)[y * image->pitch / 4 + x] >> 24) > 128;
      EXPECT_GT(inkAtTheEnd, 0) << text << " at " << size << ": the last letter is missing";
      SDL_FreeSurface(image);
    }
}

TEST_F(SdlBackendTest, AMissingFontIsSaidOnceAndTheDefaultFontStandsIn) {
  ASSERT_TRUE(opened);
  std::vector<TextSpan> spans;
  TextRequest request;
  request.spans = &spans;
  request.font = "fonts/NoSuchFont";
  // The second size needs the font opened anew and the third repeats the first; neither may bring
  // the message again, and each text must still give an image.
  for (float size : {20.0f, 30.0f, 20.0f}) {
    ParseRichText("Nine Lives", size, spans);
    EXPECT_NE(RenderDevice::Current()->RenderText(request).handle, 0u);
  }
  EXPECT_EQ(testing_support::MentionCount(log, "cannot open the font 'fonts/NoSuchFont'"), 1);
}

TEST_F(SdlBackendTest, WhenNoFontOpensOneErrorListsEveryFontTriedAndWhere) {
  ASSERT_TRUE(opened);
  auto empty = std::filesystem::temp_directory_path() / ("nl_no_fonts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  // An empty root takes away the default and fallback fonts too, so that every attempt fails.
  Assets::SetRoot(empty.string());
  std::vector<TextSpan> spans;
  TextRequest request;
  request.spans = &spans;
  request.font = "fonts/NoSuchFont";
  // Two sizes mean two failed rounds, of which only the first may be logged. The images are not
  // looked at, as there is no font to draw them with.
  for (float size : {20.0f, 30.0f}) {
    ParseRichText("Nine Lives", size, spans);
    RenderDevice::Current()->RenderText(request);
  }
  Assets::SetRoot(NL_ASSET_DIR);
  std::filesystem::remove_all(empty);
  int errors = 0;
  for (const auto& e : log.Entries()) {
    if (e.level != LogLevel::Error) continue;
    ++errors;
    // The one error must name the font asked for, each font tried in its place, and the folder
    // searched.
    for (const std::string& part : {std::string("no font can be opened"), std::string("'fonts/NoSuchFont'"),
                                    std::string("'fonts/DejaVuSans'"), std::string("'fonts/DroidSansFallbackFull'"),
                                    std::string("'fonts/NanumGothicBold'"), empty.string()})
      EXPECT_NE(e.text.find(part), std::string::npos) << part << " not in: " << e.text;
  }
  EXPECT_EQ(errors, 1);
}

// Both events are handled in one Step, so the key is never held at the end of a frame. The two
// edges must be kept all the same, or a quick tap would be lost, and they must be gone one frame
// later. The second half holds the key over two frames, where Button stays true until the release.
TEST_F(SdlBackendTest, AKeyPressedAndReleasedBetweenFramesGivesBothEdgesOnce) {
  ASSERT_TRUE(opened);
  Key(SDLK_SPACE, true);
  Key(SDLK_SPACE, false);
  Step();
  EXPECT_TRUE(Input::ButtonDown("MainAction"));
  EXPECT_TRUE(Input::ButtonUp("MainAction"));
  EXPECT_FALSE(Input::Button("MainAction"));
  Step();
  EXPECT_FALSE(Input::ButtonDown("MainAction"));
  EXPECT_FALSE(Input::ButtonUp("MainAction"));

  Key(SDLK_SPACE, true);
  Step();
  Step();
  EXPECT_TRUE(Input::Button("MainAction"));
  Key(SDLK_SPACE, false);
  Step();
  EXPECT_TRUE(Input::ButtonUp("MainAction"));
}

// kBindings ties both F11 and Return to Pause, so an Alt+Return that was passed on to the game
// would show up here as a press.
TEST_F(SdlBackendTest, TheFullscreenKeysNeverReachTheGame) {
  ASSERT_TRUE(opened);
  Key(SDLK_F11, true);
  Step();
  Key(SDLK_F11, false);
  Key(SDLK_RETURN, true, KMOD_LALT);
  Key(SDLK_RETURN, false, KMOD_LALT);
  Step();
  EXPECT_FALSE(Input::ButtonDown("Pause"));
  EXPECT_FALSE(Input::Button("Pause"));
  // Enter without Alt is an ordinary key.
  Key(SDLK_RETURN, true);
  Step();
  EXPECT_TRUE(Input::ButtonDown("Pause"));
}

TEST_F(SdlBackendTest, AConnectedGamepadPressesButtonsByPosition) {
  ASSERT_TRUE(opened);
  // The dummy window never has the keyboard focus, without which SDL drops gamepad input.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // One bit for each button, which tells SDL that the pad has them all.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.name = "test pad";
  int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  Step();  // hot-plugged: the backend opens it
  EXPECT_TRUE(testing_support::Mentions(log, "gamepad connected"));
  // SDL finds a joystick by its instance id only while it is open, so a result here also shows
  // that the backend opened the pad.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_TRUE(stick);
  // Sets the state of the virtual pad; the update on the next line turns it into events for Step
  // to handle. A is the lower button, which the bindings call South.
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickUpdate();
  Step();
  EXPECT_TRUE(Input::ButtonDown("MainAction"));
  // Unplugged while held: the button is let go.
  SDL_JoystickDetachVirtual(device);
  // Nothing sends a release by hand: the button has to be let go because its pad is gone, or
  // MainAction would stay held for good.
  Step();
  Step();
  EXPECT_FALSE(Input::Button("MainAction"));
}

TEST_F(SdlBackendTest, SoundsMixWithTheMusicOnAChannelOfItsOwn) {
  ASSERT_TRUE(opened);
  if (std::string(std::getenv("SDL_AUDIODRIVER")) != "dummy") GTEST_SKIP() << "needs SDL's dummy sound driver";
  auto source = [&](const char* clip, bool music) {
    auto* s = CreateObject(clip)->Add<AudioSource>();
    s->clip = AudioClip::Load(clip);
    s->music = s->loop = music;
    return s;
  };
  AudioSource* tune = source("audio/music_street", true);
  AudioSource* newer = source("audio/music_street", true);
  tune->Play();
  EXPECT_TRUE(tune->IsPlaying());
  // There is one place for music, so starting the second tune ends the first.
  newer->Play();
  EXPECT_FALSE(tune->IsPlaying());
  EXPECT_TRUE(newer->IsPlaying());

  std::vector<AudioSource*> effects;
  for (int i = 0; i < 40; ++i) effects.push_back(source("audio/jump", false));
  // All are started in a row with no frame between them, so the first ones are still sounding when
  // the last is asked for.
  for (AudioSource* e : effects) e->Play();
  int playing = 0;
  for (AudioSource* e : effects) playing += e->IsPlaying();
  // Of the 40 asked for, 32 get a channel. The other eight report that they are not playing and
  // take neither an effect's channel nor the music's.
  EXPECT_EQ(playing, 32);           // every effect channel is busy, the rest are not heard
  EXPECT_TRUE(newer->IsPlaying());  // and the music keeps its channel
  effects.front()->Stop();
  EXPECT_FALSE(effects.front()->IsPlaying());
}

// Has no backend of its own: SdlBackendTest opens one in its constructor, before a test could
// choose a driver that fails.
class SdlBackendWithoutSoundTest : public testing_support::EngineTest {};

TEST_F(SdlBackendWithoutSoundTest, TheGameRunsSilentWithOneWarning) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Copied into a string, because the pointer from getenv may no longer be valid after setenv. An
  // unset variable becomes an empty string, which is how the end of the test knows to unset it
  // again.
  std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  // The last argument 1 replaces a driver that is already set; the failure must happen in every
  // environment.
  setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  Assets::SetRoot(NL_ASSET_DIR);
  auto backend = CreateSdlBackend();
  ASSERT_TRUE(backend->Open(BackendConfig()));
  engine.AddSystem(backend.get());
  auto* s = CreateObject("Speaker")->Add<AudioSource>();
  s->clip = AudioClip::Load("audio/jump");
  s->Play();
  EXPECT_TRUE(s->IsPlaying());  // on the silent device's clock
  Frames(3);
  EXPECT_EQ(testing_support::MentionCount(log, "no sound device"), 1);
  // A missing sound device is worth a warning, not an error: the window still opens and the game
  // runs.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  engine.RemoveSystem(backend.get());
  backend->Close();
  if (driver.empty()) unsetenv("SDL_AUDIODRIVER");
  else setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

}  // namespace

namespace {

// The window opens where the settings store says it was: its size, and full
// screen once it exists; a store without a window section opens the default.
class SdlBackendPlacementTest : public testing_support::EngineTest {
 protected:
  // Closes the settings before and after each test, so that a test does not go on with a store
  // left open by another.
  SdlBackendPlacementTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Assets::SetRoot(NL_ASSET_DIR);
    Settings::Close();
  }
  ~SdlBackendPlacementTest() override { Settings::Close(); }
  // Opens a window as a run would, and gives its size and whether it is full screen.
  static std::string Opened(bool sizeGiven = false) {
    // Made as an SdlBackend and not through CreateSdlBackend, since Window is asked of that class
    // below.
    auto backend = std::make_unique<SdlBackend>();
    BackendConfig config;
    config.width = 400;
    config.height = 300;
    config.rememberPlacement = true;
    config.sizeGiven = sizeGiven;
    // A failure comes back as text, so the comparison in the test shows it in place of a size.
    if (!backend->Open(config)) return "not opened";
    int w = 0, h = 0;
    SDL_Window* window = backend->Window();
    SDL_GetWindowSize(window, &w, &h);
    // Size and flags are read before Close, while the window still exists.
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    backend->Close();
    return std::to_string(w) + "x" + std::to_string(h) + (full ? " full screen" : "");
  }
};

TEST_F(SdlBackendPlacementTest, OpensAsStoredOrTheDefaultWithoutAWindowSection) {
  Settings::SetInt("soundOn", 1);  // a store from before windows were remembered
  EXPECT_EQ(Opened(), "400x300");
  WindowPlacement stored;
  stored.width = 640;
  stored.height = 360;
  stored.x = 20;
  stored.y = 10;
  stored.Store();
  EXPECT_EQ(Opened(), "640x360");
  EXPECT_EQ(Opened(true), "400x300");  // --size wins
  stored.fullscreen = true;
  // Writes the whole placement again, 640x360 included, so the result does not depend on what the
  // run with a given size left in the store.
  stored.Store();
  EXPECT_NE(Opened().find("full screen"), std::string::npos);
  // Still the windowed size in the store, for leaving full screen.
  EXPECT_EQ(WindowPlacement::Stored()->width, 640);
}

}  // namespace
