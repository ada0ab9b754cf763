/*
 * Draws small scenes and checks the result pixel by pixel, along with camera conversions,
 * letterboxing, SVG sizes, line geometry and the sprite cache. In a typical test the fixture
 * writes SVG pictures to a temporary folder, DrawnScene builds an offscreen renderer and camera
 * over it, and the test adds objects, calls Render and reads pixels back. A change to the scene
 * shows in the pixels after the next Render. Pixel y counts from the bottom; at the default 200 x
 * 400 px a world unit is 40 px and the world origin lands on (100, 200). The window test at the
 * end takes the same path through an SDL window.
 */
#include "platform/render.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/log.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/ui.h"
#include "render_fixture.h"

namespace qv {
namespace {

using drawtest::CountNear;
using drawtest::DrawnScene;
using drawtest::kBackground;
using drawtest::kBlue;
using drawtest::kGreen;
using drawtest::kMagenta;
using drawtest::kRed;
using drawtest::kYellow;
using drawtest::TempArtDir;

// Reads the file without translating or skipping bytes, so two results can be compared exactly. A
// file that can't be opened gives an empty string, so two unreadable files would compare equal;
// callers need a check on the size as well.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own folder of pictures. 100 picture px make one world unit, so the 100 px
// squares cover 40 screen px at the default size.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switch outlives the test, so TearDown turns it back on for the tests that follow.
    SetLogToStderr(false);
    art.Solid("red", 100, 100, "#ff0000");
    art.Solid("blue", 100, 100, "#0000ff");
    // 66 px, hence 0.66 units: a size that can't be mistaken for the one-unit pictures or the
    // one-unit placeholder.
    art.Solid("bubble", 66, 66, "#00ff00");
    // The two-coloured pictures make a mirrored or turned drawing visible, which a single colour
    // would hide.
    art.LeftRight("leftRed", 100, 100, "#ff0000", "#0000ff");
    art.TopBottom("topRed", 100, 100, "#ff0000", "#0000ff");
  }
  void TearDown() override { SetLogToStderr(true); }
  TempArtDir art;
};

// Camera, two sprites, a line, a UI image and a text: every piece lands on its pixels.
TEST_F(RenderTest, KnownSceneHasExpectedColoursAtKnownPixels) {
  DrawnScene d(art.path());
  // World (-1, 2) becomes px (100 - 40, 200 + 80) = (60, 280), so the square covers x 40 to 80 and
  // y 260 to 300.
  d.Sprite("red", {-1, 2});
  d.Sprite("blue", {1, -2});
  auto& line = d.scene.CreateObject("line").AddComponent<LineRenderer>();
  line.points = {{-2.5f, 0}, {2.5f, 0}};
  line.startWidth = line.endWidth = 0.25f;  // 10 px
  line.color = kGreen;

  GameObject& canvas = d.scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = d.scene.CreateObject("Panel", &canvas);
  auto& panelRect = panel.AddComponent<RectTransform>();
  // Equal anchors and pivot at (0, 0) pin the panel to the bottom left corner; the label below
  // uses (1, 1) for the top right one.
  panelRect.anchorMin = panelRect.anchorMax = panelRect.pivot = {0, 0};
  panelRect.sizeDelta = {200, 200};
  panel.AddComponent<Image>().color = kYellow;
  GameObject& label = d.scene.CreateObject("Label", &canvas);
  auto& labelRect = label.AddComponent<RectTransform>();
  labelRect.anchorMin = labelRect.anchorMax = labelRect.pivot = {1, 1};
  // 500 x 400 canvas units at 0.196 px each make the 98 x 78 px box that is searched for white
  // further down.
  labelRect.sizeDelta = {500, 400};
  auto& text = label.AddComponent<Text>("WW");
  text.fontSize = 200;
  text.bold = true;
  text.color = Color::White();
  d.renderer->Render();

  Renderer& r = *d.renderer;
  EXPECT_PIXEL(r, 60, 280, kRed);     // world (-1, 2)
  EXPECT_PIXEL(r, 79, 299, kRed);     // just inside its 40 px square
  EXPECT_PIXEL(r, 140, 120, kBlue);   // world (1, -2)
  EXPECT_PIXEL(r, 100, 200, kGreen);  // the line through the centre
  EXPECT_PIXEL(r, 100, 203, kGreen);
  // The 10 px line spans y 195 to 205, so 203 is still on it and 208 is past its edge.
  EXPECT_PIXEL(r, 100, 208, kBackground);
  EXPECT_PIXEL(r, 20, 20, kYellow);  // 200 canvas units at 0.196 px per unit: 39 px from the corner
  EXPECT_PIXEL(r, 45, 45, kBackground);
  EXPECT_PIXEL(r, 190, 20, kBackground);
  // The text's box is the top-right 98 x 78 px: white glyphs there, none below it.
  EXPECT_GT(CountNear(r, 102, 322, 200, 400, Color::White()), 100);
  // This region stops 2 px short of the text box, so antialiased glyph edges at the border can't
  // fail the check.
  EXPECT_EQ(CountNear(r, 100, 220, 200, 320, Color::White()), 0);
}

// Two scenes built alike, each with its own renderer, must give identical files, and so must a
// second drawing of the first scene. Rotation, uneven scale, tapered lines and outlined text are
// included because their edges fall between whole pixels, where small differences would show.
TEST_F(RenderTest, SameSceneGivesSameBytesAndScreenshotsAreWritten) {
  auto build = [&](DrawnScene& d) {
    d.Sprite("leftRed", {0.3f, 1}).SetLocalRotation(30);
    d.Sprite("bubble", {-1, -1}).SetLocalScale({1.7f, 1.7f});
    auto& line = d.scene.CreateObject("line").AddComponent<LineRenderer>();
    line.points = {{-2, -3}, {0, -1}, {2, -3.5f}};
    line.startWidth = 0.3f;
    line.endWidth = 0.05f;
    GameObject& canvas = d.scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& t = d.scene.CreateObject("Label", &canvas).AddComponent<Text>("Level 12\nScore 3400");
    t.fontSize = 90;
    t.outline = kRed;
    // The rect is reached through the object that already holds the text, so the lambda needs no
    // separate handle to it.
    RectTransform::Of(t.gameObject()).sizeDelta = {900, 400};
  };
  DrawnScene a(art.path()), b(art.path());
  build(a);
  build(b);
  std::string first = art.File("a.png"), second = art.File("b.png"), again = art.File("a2.png");
  // No Render comes before this call, yet the file must match the one taken after an explicit
  // Render below.
  ASSERT_TRUE(a.renderer->SaveScreenshot(first));
  ASSERT_TRUE(b.renderer->SaveScreenshot(second));
  a.renderer->Render();
  ASSERT_TRUE(a.renderer->SaveScreenshot(again));
  std::string bytes = ReadBytes(first);
  // Rules out the case where the files are empty or unreadable and the comparisons below would
  // hold for nothing.
  EXPECT_GT(bytes.size(), 100u);
  // A PNG starts with the byte 0x89, so the letters are at index 1 to 3.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(bytes, ReadBytes(second));
  EXPECT_EQ(bytes, ReadBytes(again));
  // A finished screenshot leaves no temporary file beside it.
  EXPECT_FALSE(std::filesystem::exists(first + ".tmp"));

  LogCapture log;
  // The parent folders don't exist: saving must fail, name the path in the log and create nothing.
  std::string nowhere = art.File("no/such/dir/shot.png");
  EXPECT_FALSE(a.renderer->SaveScreenshot(nowhere));
  EXPECT_TRUE(log.Contains(nowhere));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// Checks both conversions against hand-computed points for several screen shapes, camera positions
// and zooms, then checks that one undoes the other.
TEST(Camera, ScreenAndWorldConvertBothWays) {
  struct Case {
    int width, height;
    Vec2 cameraAt;
    float halfHeight;
  };
  const Case cases[] = {{200, 400, {0, 0}, 5}, {540, 960, {3, -2}, 7.1f}, {1080, 2340, {-0.5f, 12}, 7.5f}};
  TempArtDir art;
  for (const Case& c : cases) {
    DrawnScene d(art.path(), c.width, c.height);
    d.camera->gameObject().SetPosition(c.cameraAt);
    d.camera->orthographicSize = c.halfHeight;
    Camera& cam = *d.camera;
    float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    EXPECT_FLOAT_EQ(cam.aspect(), w / h);
    // The camera's own position maps to the middle of the screen, wherever the camera stands.
    EXPECT_EQ(cam.WorldToScreenPoint(c.cameraAt), Vec2(w / 2, h / 2));
    Vec2 top = cam.WorldToScreenPoint(c.cameraAt + Vec2{0, c.halfHeight});
    EXPECT_NEAR(top.y, h, 1e-3f);
    Vec2 corner = cam.ScreenToWorldPoint({0, 0});
    // Half the visible width is the half-height times the aspect. For 540 x 960 at (3, -2) with
    // 7.1 that is 3.99375, so the bottom left corner is (-0.99375, -9.1).
    EXPECT_NEAR(corner.x, c.cameraAt.x - c.halfHeight * w / h, 1e-4f);
    EXPECT_NEAR(corner.y, c.cameraAt.y - c.halfHeight, 1e-4f);
    // (-40, 70) is outside the view in all three cases, so the conversions must not clamp to the
    // screen.
    for (Vec2 p : {Vec2{1.5f, -3.25f}, Vec2{-40, 70}, c.cameraAt}) {
      Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
  }
}

// The tagged camera is created second, so it can win only by its tag and not by its place in the
// scene. Disabling the component and deactivating the object are tried separately, as either one
// must take a camera out of the choice.
TEST(Camera, MainPrefersTheTaggedActiveCameraAndWorksWithoutARenderer) {
  Scene scene;
  Camera& first = scene.CreateObject("first").AddComponent<Camera>();
  GameObject& tagged = scene.CreateObject("tagged");
  tagged.tag = "MainCamera";
  Camera& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), &main);
  main.SetEnabled(false);
  // An untagged camera is an acceptable fallback once the tagged one is disabled.
  EXPECT_EQ(Camera::Main(scene), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);
  // With no renderer the reference portrait screen stands in.
  first.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(first.aspect(), 1080.f / 1920.f);
  // The middle of 1080 x 1920 is (540, 960).
  EXPECT_EQ(first.WorldToScreenPoint({0, 0}), Vec2(540, 960));
}

// Each case puts two equal squares on the same spot and reads the centre pixel, so the colour
// there tells which was drawn last.
TEST_F(RenderTest, SortingLayerThenOrderThenCreationDecidesWhatIsOnTop) {
  struct Case {
    const char* redLayer;
    int redOrder;
    const char* blueLayer;
    int blueOrder;
    Color top;
  };
  // Red is created first, blue second, both at the same place.
  const Case cases[] = {
      {"Default", 0, "Default", 0, kBlue},     // a tie: the later one
      {"Default", 5, "Default", 0, kRed},      // order within a layer
      {"Front", -10, "Default", 100, kRed},    // the layer beats the order
      {"Default", 0, "Back", 100, kRed},       // a back layer stays behind
      {"NoSuchLayer", 1, "Default", 0, kRed},  // an unknown name is Default
      {"", 0, "NoSuchLayer", -1, kRed},        // both Default: order decides
  };
  for (const Case& c : cases) {
    DrawnScene d(art.path());
    // The names run from back to front: Front covers Default and Default covers Back, whatever the
    // order numbers are.
    d.renderer->SetSortingLayers({"Back", "Default", "Front"});
    auto* red = d.Sprite("red", {0, 0}).GetComponent<SpriteRenderer>();
    auto* blue = d.Sprite("blue", {0, 0}).GetComponent<SpriteRenderer>();
    red->sortingLayer = c.redLayer;
    red->sortingOrder = c.redOrder;
    blue->sortingLayer = c.blueLayer;
    blue->sortingOrder = c.blueOrder;
    d.renderer->Render();
    SCOPED_TRACE(std::string(c.redLayer) + "/" + std::to_string(c.redOrder) + " vs " + c.blueLayer + "/" +
                 std::to_string(c.blueOrder));
    EXPECT_PIXEL(*d.renderer, 100, 200, c.top);
  }
}

// Draws the same scene three times, hiding the topmost square each time so that what lies behind
// it comes into view.
TEST_F(RenderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  DrawnScene d(art.path());
  auto* red = d.Sprite("red", {0, 0}).GetComponent<SpriteRenderer>();
  GameObject& parent = d.scene.CreateObject("parent");
  GameObject& blue = d.Sprite("blue", {0, 0});
  // Blue itself stays active throughout; deactivating its parent must be enough to hide it.
  blue.SetParent(&parent);
  d.renderer->Render();
  EXPECT_PIXEL(*d.renderer, 100, 200, kBlue);
  parent.SetActive(false);
  d.renderer->Render();
  EXPECT_PIXEL(*d.renderer, 100, 200, kRed);
  red->SetEnabled(false);
  d.renderer->Render();
  // With nothing left to draw the camera's background shows, so pixels of earlier frames don't
  // survive a Render.
  EXPECT_PIXEL(*d.renderer, 100, 200, kBackground);
}

// After a resize the camera conversion, the drawing and the bounds of ReadPixel must all follow
// the new size.
TEST_F(RenderTest, ResizingTheOffscreenScreenDrawsAtTheNewSize) {
  DrawnScene d(art.path());
  d.Sprite("red", {1, 0});
  d.renderer->Render();
  EXPECT_PIXEL(*d.renderer, 140, 200, kRed);
  d.renderer->SetScreenSize(100, 200);  // 20 px per unit now
  EXPECT_EQ(d.renderer->screenWidth(), 100);
  // The middle is now (50, 100), and one unit to the right is 20 px more. This holds before the
  // next Render.
  EXPECT_EQ(d.camera->WorldToScreenPoint({1, 0}), Vec2(70, 100));
  d.renderer->Render();
  EXPECT_PIXEL(*d.renderer, 70, 100, kRed);
  // The square is 20 px wide around x = 70, so it ends at 80.
  EXPECT_PIXEL(*d.renderer, 85, 100, kBackground);
  Color outside;
  // (140, 200) was a valid pixel before the resize; now ReadPixel must report failure.
  EXPECT_FALSE(d.renderer->ReadPixel(140, 200, outside));
}

// Each case turns or mirrors a picture and reads one point 0.3 to 0.8 units off its centre. The
// probe is given in unrotated world axes, so it stays put while the picture turns under it.
TEST_F(RenderTest, FlipsRotationAndNegativeScaleTurnThePicture) {
  struct Case {
    const char* sprite;
    bool flipX, flipY;
    float rotation;
    Vec2 scale;
    Vec2 probe;  // world offset from the sprite's centre
    Color expected;
  };
  // Positive angles turn counterclockwise: at 90 degrees the red left side, at (-0.3, 0), moves to
  // (0, -0.3). A scale of (2, 0.5) leaves half extents of 1 and 0.25, so 0.8 across is inside and
  // 0.4 up is outside.
  const Case cases[] = {
      {"leftRed", false, false, 0, {1, 1}, {-0.3f, 0}, kRed},
      {"leftRed", true, false, 0, {1, 1}, {-0.3f, 0}, kBlue},
      {"leftRed", false, false, 0, {-1, 1}, {-0.3f, 0}, kBlue},  // mirrored by scale
      {"leftRed", true, false, 0, {-1, 1}, {-0.3f, 0}, kRed},    // flip and mirror cancel
      {"leftRed", false, false, 90, {1, 1}, {0, -0.3f}, kRed},  // a quarter turn left puts the left side down
      {"leftRed", false, false, -90, {1, 1}, {0, 0.3f}, kRed},
      {"topRed", false, false, 0, {1, 1}, {0, 0.3f}, kRed},
      {"topRed", false, true, 0, {1, 1}, {0, 0.3f}, kBlue},
      {"red", false, false, 0, {2, 0.5f}, {0.8f, 0}, kRed},  // 2 x 0.5 units wide
      {"red", false, false, 0, {2, 0.5f}, {0, 0.4f}, kBackground},
  };
  for (const Case& c : cases) {
    DrawnScene d(art.path());
    GameObject& o = d.Sprite(c.sprite, {0, 0});
    auto* s = o.GetComponent<SpriteRenderer>();
    s->flipX = c.flipX;
    s->flipY = c.flipY;
    o.SetLocalRotation(c.rotation);
    o.SetLocalScale(c.scale);
    d.renderer->Render();
    Vec2 px = d.Px(c.probe);
    // The macro reports just the pixel, so the trace adds which case it belongs to.
    SCOPED_TRACE(std::string(c.sprite) + " rotation " + std::to_string(c.rotation));
    EXPECT_PIXEL(*d.renderer, static_cast<int>(px.x), static_cast<int>(px.y), c.expected);
  }
}

// Covers a sprite name changed after creation, a half-transparent tint and a drawn size that
// differs from the picture's own.
TEST_F(RenderTest, TintAndDrawSizeApply) {
  DrawnScene d(art.path());
  GameObject& o = d.Sprite("red", {0, 0});
  auto* s = o.GetComponent<SpriteRenderer>();
  s->sprite = "bubble";  // green, 0.66 units native
  s->color = {1, 1, 1, 0.5f};
  // Two units are 80 px, so the square ends 40 px from the centre; at its native size it would end
  // after about 13 px. The probes at 36 and 42 px lie on either side of the edge.
  s->drawSize = Vec2{2, 2};
  d.renderer->Render();
  // Half of green over the grey background; 2 units wide reaches 0.9 units from the centre.
  EXPECT_PIXEL(*d.renderer, 100 + 36, 200, (Color{0.0625f, 0.5625f, 0.0625f, 1}));
  EXPECT_PIXEL(*d.renderer, 100 + 42, 200, kBackground);
  // Neither the drawn size nor the tint changes the native size.
  EXPECT_EQ(d.renderer->sprites().NativeSize("bubble"), Vec2(0.66f, 0.66f));
}

// A tint held for a few frames is multiplied into an exact-size texture, which must blend to the very bytes
// the per-pixel tint gave: a half-transparent, two-coloured picture under a tint that changes every frame
// (applied when drawn) ends on the same tint as one held throughout (baked).
TEST_F(RenderTest, AHeldTintIsBakedIntoThePictureAndDrawsTheSameBytes) {
  art.Write("glass.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='20' height='40' "
            "fill='#e0a050' fill-opacity='0.6'/><rect x='20' width='20' height='40' fill='#30c0f0'/></svg>");
  const Color held{0.8f, 0.5f, 0.3f, 0.7f};
  DrawnScene baked(art.path()), modulated(art.path());
  // Both scenes get the same settings and picture, so the history of the tint is the one
  // difference between them.
  for (DrawnScene* d : {&baked, &modulated}) {
    d->renderer->SetExactSizeSprites(true);
    d->Sprite("glass", {0, 0});
  }
  for (int frame = 0; frame < 6; ++frame) {
    // "sprite" is the name DrawnScene::Sprite gives when none is passed.
    baked.scene.Find("sprite")->GetComponent<SpriteRenderer>()->color = held;
    // Alpha climbs from 0.4 to 0.6 over frames 0 to 4 and reaches the held 0.7 on frame 5. That
    // last frame is thus the first with the held tint here, while the other scene has had it for
    // six.
    modulated.scene.Find("sprite")->GetComponent<SpriteRenderer>()->color =
        frame < 5 ? Color{held.r, held.g, held.b, 0.4f + 0.05f * frame} : held;
    baked.renderer->Render();
    modulated.renderer->Render();
  }
  int differing = 0;
  // The 40 px picture covers 16 screen px around (100, 200); the region adds a margin to catch
  // stray edge pixels too.
  for (int y = 180; y < 220; ++y)
    for (int x = 70; x < 130; ++x) {
      Color a, b;
      ASSERT_TRUE(baked.renderer->ReadPixel(x, y, a));
      ASSERT_TRUE(modulated.renderer->ReadPixel(x, y, b));
      // 0.001 is less than one step of an 8-bit channel (1/255 is about 0.0039), so a difference
      // of a single step counts.
      if (!drawtest::Near(a, b, 0.001f)) ++differing;
    }
  EXPECT_EQ(differing, 0);

  // The cache's own answer: the held tint is in the picture from its third frame, a changing one never.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  // A plain SDL renderer is enough here, because the cache is asked directly and nothing is drawn.
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(software, nullptr);
  RenderStats stats;
  {
    // The inner scope ends the cache before SDL_DestroyRenderer, which frees the textures made by
    // that renderer.
    sdl::SpriteCache cache(art.path(), stats);
    cache.SetRenderer(software);
    cache.SetExactSizes(true);
    for (int frame = 1; frame <= 4; ++frame) {
      auto steady = cache.Texture("glass", {40, 40}, 0xcc804db3u);
      // The low byte is the frame number, so this tint is new on each pass, while the one above
      // stays the same.
      auto fading = cache.Texture("glass", {40, 40}, 0xcc804d00u + static_cast<uint32_t>(frame));
      ASSERT_TRUE(steady && fading);
      EXPECT_EQ(steady->tinted, frame >= 3) << "frame " << frame;
      EXPECT_FALSE(fading->tinted) << "frame " << frame;
      cache.EndFrame();
    }
    // The cache must let go of the renderer while that still exists.
    cache.SetRenderer(nullptr);
  }
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(target);
}

// A name that gives no usable picture draws a magenta placeholder and logs one warning, however
// often it is drawn. The last case is the counterpart: a picture in a subfolder draws normally and
// logs nothing.
TEST_F(RenderTest, MissingBrokenOrUnsafeSpritesDrawAPlaceholderAndWarnOncePerName) {
  art.Write("broken.svg", "this is not a picture");
  std::filesystem::create_directory(art.File("ui"));
  art.Solid("ui/panel", 50, 50, "#0000ff");
  struct Case {
    const char* name;
    // Null means the picture is expected to load and the log to stay empty.
    const char* logged;  // the warning names this
    Color drawn;
  };
  const Case cases[] = {
      {"nothing_here", "nothing_here.svg", kMagenta},
      {"broken", "broken.svg", kMagenta},
      {"../outside", "../outside", kMagenta},
      {"/etc/passwd", "/etc/passwd", kMagenta},
      {"ui/panel", nullptr, kBlue},  // a subfolder is a plain name
  };
  for (const Case& c : cases) {
    // Declared ahead of the scene so that it also captures what is logged while the renderer is
    // created.
    LogCapture log;
    DrawnScene d(art.path());
    d.Sprite(c.name, {0, 0});
    // Two sprites over three frames ask for the same name six times, yet just one line may be
    // logged. This one covers x 120 to 160, clear of the centre pixel read below.
    d.Sprite(c.name, {1, 1});
    for (int frame = 0; frame < 3; ++frame) d.renderer->Render();
    SCOPED_TRACE(c.name);
    EXPECT_PIXEL(*d.renderer, 100, 200, c.drawn);
    // Called before the log lines are counted, so this query must not add a warning of its own.
    EXPECT_EQ(d.renderer->sprites().Has(c.name), c.logged == nullptr);
    if (c.logged) {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.Contains(c.logged));
      EXPECT_TRUE(log.Contains("warning"));
      // A placeholder measures one unit each way, so layout code still gets a usable size.
      EXPECT_EQ(d.renderer->sprites().NativeSize(c.name), Vec2(1, 1));
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

// A picture is rasterised again when its size on screen moves to another step, not at each small
// change. The second half runs through many sizes under a small budget to force old textures out.
TEST_F(RenderTest, PicturesAreRasterisedPerSizeStepAndTheCacheStaysInBudget) {
  DrawnScene d(art.path());
  GameObject& o = d.Sprite("red", {0, 0});
  // A reference, so the count read after each Render is the current one.
  const RenderStats& stats = d.renderer->stats();
  d.renderer->Render();
  EXPECT_EQ(stats.spriteRasterisations, 1u);
  // A few per cent larger stays in the same step.
  o.SetLocalScale({1.05f, 1.05f});
  d.renderer->Render();
  EXPECT_EQ(stats.spriteRasterisations, 1u);
  // Growing from 40 to 80 px leaves the step, and the picture is rasterised a second time.
  o.SetLocalScale({2, 2});
  d.renderer->Render();
  EXPECT_EQ(stats.spriteRasterisations, 2u);

  // At 4 bytes per pixel this is room for one 128 x 128 px picture.
  const size_t budget = 64 * 1024;
  d.renderer->sprites().SetCacheBudget(budget);
  for (int step = 0; step < 30; ++step) {
    // Scales run from 0.5 to 7.75, which is 20 to 310 px on screen.
    float scale = 0.5f + 0.25f * static_cast<float>(step);
    o.SetLocalScale({scale, scale});
    d.renderer->Render();
    // The picture in use may exceed the budget by its own size, as it can't be dropped while it is
    // drawn. The bound allows it up to 1.26 times its screen size for the step: at scale 1, 40 px
    // becomes 51 px, or 10404 bytes.
    size_t drawnNow = 4 * static_cast<size_t>(std::ceil(40 * scale * 1.26f)) *
                      static_cast<size_t>(std::ceil(40 * scale * 1.26f));
    EXPECT_LE(d.renderer->sprites().cachedBytes(), budget + drawnNow) << "scale " << scale;
  }
  // Thirty scales were drawn, so this small count shows that old sizes were dropped.
  EXPECT_LE(d.renderer->sprites().cachedTextureCount(), 3u);
  EXPECT_PIXEL(*d.renderer, 100, 200, kRed);
}

// The size comes from the opening svg tag alone, so the inputs need no closing tag or contents.
TEST(SvgSize, ReadsWidthHeightUnitsAndViewBox) {
  struct Case {
    const char* svg;
    std::optional<Vec2> size;
  };
  // With one side missing, the viewBox ratio supplies it: width 50 and a 200 x 100 box give 50 *
  // 100 / 200 = 25. Percentages fall back to the viewBox. An inch is 96 px and 72 pt is an inch. A
  // tag inside a comment, an attribute that merely ends in "width" and a tag that merely starts
  // with "svg" must not match.
  const Case cases[] = {
      {"<svg xmlns='http://www.w3.org/2000/svg' width='66' height='66'>", Vec2{66, 66}},
      {"<?xml version='1.0'?><!-- <svg width='1' height='1'> --><svg width=\"120px\" height=\"30px\">",
       Vec2{120, 30}},
      {"<svg viewBox='0 0 200 100'>", Vec2{200, 100}},
      {"<svg width='50' viewBox='0,0,200,100'>", Vec2{50, 25}},
      {"<svg width='100%' height='100%' viewBox='0 0 40 80'>", Vec2{40, 80}},
      {"<svg width='1in' height='72pt'>", Vec2{96, 96}},
      {"<svg data-width='5' width='10' height='20'>", Vec2{10, 20}},
      {"<svg>", std::nullopt},
      {"<svgx width='5' height='5'>", std::nullopt},
      {"no picture", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    auto size = sdl::ParseSvgPixelSize(c.svg);
    // Stops here on a mismatch, so that c.size is known to hold a value when it is read below.
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (size) {
      EXPECT_NEAR(size->x, c.size->x, 1e-3f);
      EXPECT_NEAR(size->y, c.size->y, 1e-3f);
    }
  }
}

// Positions run from 0 to 1 across the picture, starting at the bottom left.
TEST_F(RenderTest, SampledColourComesFromThePicture) {
  DrawnScene d(art.path());
  SpriteLibrary& sprites = d.renderer->sprites();
  Color c;
  ASSERT_TRUE(sprites.SampleColor("leftRed", {0.25f, 0.5f}, c));
  EXPECT_TRUE(drawtest::Near(c, kRed)) << drawtest::Describe(c);
  ASSERT_TRUE(sprites.SampleColor("topRed", {0.6f, 0.6f}, c));
  EXPECT_TRUE(drawtest::Near(c, kRed))
      << drawtest::Describe(c);  // v counts from the bottom: 0.6 is the top half
  // Exactly on the seam, where red and blue mix half and half.
  ASSERT_TRUE(sprites.SampleColor("leftRed", {0.5f, 0.5f}, c));
  EXPECT_NEAR(c.r, 0.5f, 0.1f);  // bilinear across the seam
  EXPECT_NEAR(c.b, 0.5f, 0.1f);
  // A failed sample must leave the caller's colour as it was, so it starts with a value that can
  // be recognised.
  Color untouched = kGreen;
  LogCapture quiet;
  EXPECT_FALSE(sprites.SampleColor("nothing_here", {0.5f, 0.5f}, untouched));
  EXPECT_EQ(untouched, kGreen);
}

// Draws a wedge one unit wide at the bottom and zero at the top, first relative to its object and
// then in world space.
TEST_F(RenderTest, LinesFollowLocalSpaceAndTaperAlongTheirLength) {
  DrawnScene d(art.path());
  GameObject& holder = d.scene.CreateObject("holder");
  holder.SetPosition({1, 0});
  auto& line = holder.AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.points = {{0, -4}, {0, 4}};
  line.startWidth = 1;  // 40 px at the bottom
  line.endWidth = 0;
  line.color = kGreen;
  d.renderer->Render();
  Renderer& r = *d.renderer;
  // Both points are 0.3 units right of the line's middle. At y -3.8 the width is still 0.975, so
  // half of it, 0.4875, reaches them; at 3.8 the width is 0.025 and it doesn't.
  Vec2 low = d.Px({1.3f, -3.8f}), high = d.Px({1.3f, 3.8f});
  EXPECT_PIXEL(r, static_cast<int>(low.x), static_cast<int>(low.y), kGreen);
  EXPECT_PIXEL(r, static_cast<int>(high.x), static_cast<int>(high.y), kBackground);
  EXPECT_PIXEL(r, 140, 200, kGreen);  // world (1, 0): the line sits at its object
  EXPECT_PIXEL(r, 100, 200, kBackground);
  // The same points now ignore the holder's position, so the line moves from x = 1 to x = 0.
  line.useWorldSpace = true;
  d.renderer->Render();
  EXPECT_PIXEL(r, 100, 200, kGreen);
}

TEST(PolylineGeometry, MitredJoinsStayBoundedAndDegenerateLinesGiveNothing) {
  std::vector<GeometryVertex> vertices;
  std::vector<int> indices;
  // Two equal points have no direction, so there is no segment to draw.
  BuildPolylineGeometry({{0, 0}, {0, 0}}, 10, 10, kRed, vertices, indices);
  EXPECT_TRUE(indices.empty());
  // A hairpin: the join must not shoot off to infinity.
  BuildPolylineGeometry({{0, 0}, {100, 0}, {0, 1}}, 10, 10, kRed, vertices, indices);
  // Each point gives two vertices and each segment two triangles: 3 points make 6 vertices, 2
  // segments make 12 indices.
  ASSERT_EQ(vertices.size(), 6u);
  EXPECT_EQ(indices.size(), 12u);
  // The turn is so sharp that an unlimited mitre would reach about 5 / 0.005 = 1000 units from the
  // bend.
  for (const GeometryVertex& v : vertices) EXPECT_LT(Distance(v.position, {50, 0}), 70.f);
  // A right angle: the outer corner of the join is at (105, -5) for a width of 10.
  BuildPolylineGeometry({{0, 0}, {100, 0}, {100, 100}}, 10, 10, kRed, vertices, indices);
  // Gathered over all vertices, so the check doesn't depend on their order.
  bool outerCorner = false;
  for (const GeometryVertex& v : vertices) outerCorner |= Distance(v.position, {105, -5}) < 1e-3f;
  EXPECT_TRUE(outerCorner);
}

// With a lower left anchor the glyphs must lie above and to the right of the object's position.
TEST_F(RenderTest, WorldTextSitsAtItsAnchor) {
  DrawnScene d(art.path());
  GameObject& o = d.scene.CreateObject("number");
  o.SetPosition({0, 2});
  auto& t = o.AddComponent<TextMesh>();
  t.text = "88";
  t.characterSize = 1;  // 40 px
  t.anchor = TextAnchor::LowerLeft;
  d.renderer->Render();
  // Up and to the right of world (0, 2) = px (100, 280), nothing to the left or below.
  EXPECT_GT(CountNear(*d.renderer, 100, 280, 160, 330, Color::White()), 50);
  // Upper bounds are exclusive, so column 99 here and row 279 below go unchecked, which leaves one
  // pixel for soft glyph edges.
  EXPECT_EQ(CountNear(*d.renderer, 40, 230, 99, 330, Color::White()), 0);
  EXPECT_EQ(CountNear(*d.renderer, 100, 230, 160, 279, Color::White()), 0);
}

// Inside the allowed range of aspects the whole output is used; outside it the viewport shrinks to
// the nearest limit and is centred.
TEST(Letterbox, KeepsTheGameAspectInTheMiddleOfTheOutput) {
  struct Case {
    int width, height;
    ViewportRect expected;
  };
  const Case cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}},    // 9:16 fits exactly
      {900, 1800, {0, 0, 900, 1800}},      // 1:2 lies inside the range
      {1920, 1080, {656, 0, 608, 1080}},   // landscape: bars left and right
      {1000, 3000, {0, 389, 1000, 2222}},  // taller than 9:20: bars above and below
      {0, 0, {0, 0, 1, 1}},
  };
  // For 1920 x 1080 the width is 1080 * 9 / 16 = 607.5, rounded to 608, and the left bar is (1920
  // - 608) / 2 = 656. An output of size zero still gives a 1 x 1 viewport.
  for (const Case& c : cases)
    EXPECT_EQ(LetterboxViewport(c.width, c.height, Renderer::kNarrowestAspect, Renderer::kWidestAspect),
              c.expected)
        << c.width << " x " << c.height;
}

// With both limits equal the viewport keeps one shape, whatever the window's.
TEST(Letterbox, AWindowOfAnyShapeShowsTheWhole916Game) {
  struct Case {
    int width, height;
    ViewportRect expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},     // the window as it opens
      {360, 900, {0, 130, 360, 640}},   // narrow: bars above and below only
      {1280, 720, {437, 0, 405, 720}},  // wide: bars at the sides only
      {300, 1000, {0, 233, 300, 533}},  // very narrow
  };
  // For 1280 x 720 the width is 405 and the bar 875 / 2 = 437.5; the odd pixel goes to the far
  // side, so the viewport starts at 437.
  for (const Case& c : cases)
    EXPECT_EQ(LetterboxViewport(c.width, c.height, Renderer::kGameAspect, Renderer::kGameAspect), c.expected)
        << c.width << " x " << c.height;
}

// The window target, on SDL's display-less "dummy" video driver: the accelerated renderer is unavailable
// there, so this also takes the software fallback.
class WindowRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // SDL picks its video driver when the subsystem starts, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 400, 400, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  // Runs even if an assertion stopped SetUp, hence the null check. Things are released in the
  // reverse order of their creation.
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    RenderTest::TearDown();
  }
  SDL_Window* window = nullptr;
};

TEST_F(WindowRenderTest, DrawsTheGameInALetterboxAndMapsWindowPoints) {
  Scene scene;
  // Declared after the scene, so it is destroyed first, and before TearDown destroys the window it
  // draws to.
  auto renderer = Renderer::CreateForWindow(window, art.path());
  ASSERT_NE(renderer, nullptr);
  renderer->AttachTo(scene);
  EXPECT_FALSE(renderer->isOffscreen());
  // 400 x 400 is too wide: a 225 x 400 screen in the middle.
  EXPECT_EQ(renderer->viewport(), (ViewportRect{87, 0, 225, 400}));
  EXPECT_EQ(renderer->screenWidth(), 225);
  GameObject& cam = scene.CreateObject("cam");
  cam.AddComponent<Camera>().backgroundColor = kBackground;
  scene.CreateObject("s").AddComponent<SpriteRenderer>("red");
  renderer->Render();
  // ReadPixel counts from the viewport's corner, not the window's: 112 is the middle of 225.
  EXPECT_PIXEL(*renderer, 112, 200, kRed);
  EXPECT_PIXEL(*renderer, 5, 5, kBackground);
  // Window y runs down and screen y runs up, so 395 in a 400 px window is 5 from the bottom; x
  // just loses the 87 px bar.
  EXPECT_EQ(renderer->WindowToScreen({87 + 10, 400 - 5}), Vec2(10, 5));

  std::string shot = art.File("window.png");
  ASSERT_TRUE(renderer->SaveScreenshot(shot));
  EXPECT_EQ(ReadBytes(shot).substr(1, 3), "PNG");

  // Takes effect without another Render. The viewport's top edge, window y 50, is screen y 300.
  renderer->SetViewport({0, 50, 400, 300});
  EXPECT_EQ(renderer->screenHeight(), 300);
  EXPECT_EQ(renderer->WindowToScreen({0, 50}), Vec2(0, 300));
}

}  // namespace
}  // namespace qv
