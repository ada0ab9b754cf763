#include "platform/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input.h"
#include "platform/log.h"
#include "render_fixture.h"

namespace qv {
namespace {

using drawtest::CountNear;
using drawtest::kBackground;
using drawtest::kBlue;
using drawtest::kGreen;
using drawtest::kRed;
using drawtest::kYellow;
using drawtest::TempArtDir;

// A scene with an offscreen screen, the input and the UI system in the order the app attaches them, and a
// canvas.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    art.Solid("wide", 200, 100, "#0000ff");
    Open(540, 960);
  }
  void TearDown() override { SetLogToStderr(true); }

  void Open(int width, int height) {
    ui.reset();
    renderer.reset();
    scene = std::make_unique<Scene>();
    input = std::make_unique<Input>();
    input->AttachTime(scene->time());
    scene->SetService<Input>(input.get());
    scene->AddSystem(input.get());
    renderer = Renderer::CreateOffscreen(width, height, art.path());
    ASSERT_NE(renderer, nullptr);
    renderer->AttachTo(*scene);
    ui = std::make_unique<UISystem>();
    ui->AttachTo(*scene);
    loop = std::make_unique<FrameLoop>(*scene);
    canvasObject = &scene->CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }

  // An element with a rect: anchors, pivot, size and anchored position in canvas units.
  GameObject& Element(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                      Vec2 size, Vec2 position = {}) {
    GameObject& o = scene->CreateObject(name, parent ? parent : canvasObject);
    auto& r = o.AddComponent<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.sizeDelta = size;
    o.SetLocalPosition(position);
    return o;
  }
  // A centred panel with a solid image.
  Image& Panel(const char* name, Vec2 size, Color color, GameObject* parent = nullptr, Vec2 position = {}) {
    GameObject& o = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto& image = o.AddComponent<Image>();
    image.color = color;
    return image;
  }
  void Frame() { loop->RunFrame(0.02f); }
  void Tap(Vec2 down, Vec2 up) {
    input->FeedPointerDown(down);
    Frame();
    input->FeedPointerUp(up);
    Frame();
  }
  float scale() const { return canvas->scaleFactor(); }

  TempArtDir art;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Input> input;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UISystem> ui;
  std::unique_ptr<FrameLoop> loop;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    Vec2 screen;
    float match, expected;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1},
      {{540, 960}, 0.5f, 0.5f},
      {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
      {{2160, 1920}, 0.5f, std::sqrt(2.f)},
      {{2160, 1920}, 0, 2},
      {{2160, 1920}, 1, 1},
      {{0, 0}, 0.5f, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f)
        << c.screen.x << " x " << c.screen.y << " match " << c.match;
}

TEST_F(UiTest, AnchorsPlaceElementsAtTwoScreenSizes) {
  for (Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 1200}}) {
    Open(static_cast<int>(screen.x), static_cast<int>(screen.y));
    float s = scale(), w = screen.x, h = screen.y;
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    // Stretched with a 50-unit margin on every side.
    auto& inset = Element("inset", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100});
    Rect i = inset.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(i.x, 50 * s, 1e-3f);
    EXPECT_NEAR(i.y, 50 * s, 1e-3f);
    EXPECT_NEAR(i.xMax(), w - 50 * s, 1e-3f);
    EXPECT_NEAR(i.yMax(), h - 50 * s, 1e-3f);
    // The top-right corner, 10 units in and 20 down.
    auto& corner = Element("corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20});
    Rect c = corner.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(c.xMax(), w - 10 * s, 1e-3f);
    EXPECT_NEAR(c.yMax(), h - 20 * s, 1e-3f);
    EXPECT_NEAR(c.width, 200 * s, 1e-3f);
    EXPECT_NEAR(c.height, 100 * s, 1e-3f);
    // A bar along the bottom, 150 units high, lifted by 30.
    auto& bar = Element("bar", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 30});
    Rect b = bar.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(b.x, 0, 1e-3f);
    EXPECT_NEAR(b.width, w, 1e-3f);
    EXPECT_NEAR(b.y, 30 * s, 1e-3f);
    EXPECT_NEAR(b.height, 150 * s, 1e-3f);
    // Inside the corner: a child filling it at half scale shrinks about its centre pivot.
    auto& half = Element("half", &corner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    half.SetLocalScale({0.5f, 0.5f});
    Rect hr = half.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(hr.center().x, c.center().x, 1e-3f);
    EXPECT_NEAR(hr.width, c.width / 2, 1e-3f);
    EXPECT_EQ(half.GetComponent<RectTransform>()->rect(), (Rect{-100, -50, 200, 100}));
    // An object without a rect is a zero-size point at its parent's centre plus its position; its children
    // are laid out in that empty rect.
    GameObject& bare = scene->CreateObject("bare", &corner);
    bare.SetLocalPosition({30, 0});
    auto& inBare = Element("inBare", &bare, {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 40});
    Rect ib = inBare.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(ib.center().x, c.center().x + 30 * s, 1e-3f);
    EXPECT_NEAR(ib.width, 40 * s, 1e-3f);
    // Moving the local position (as the tween service does) moves the element by canvas units.
    Rect before = corner.GetComponent<RectTransform>()->ScreenRect();
    corner.SetLocalPosition(corner.localPosition() + Vec2{-100, 0});
    EXPECT_NEAR(corner.GetComponent<RectTransform>()->ScreenRect().x, before.x - 100 * s, 1e-3f);
  }
  // Outside any canvas an element has no screen rect.
  GameObject& loose = scene->CreateObject("loose");
  EXPECT_EQ(loose.AddComponent<RectTransform>().ScreenRect(), Rect{});
}

TEST_F(UiTest, ScriptedClickRunsOnlyForAnActiveInteractableButton) {
  int clicks = 0;
  auto& button = Panel("Play", {300, 100}, kGreen).gameObject().AddComponent<Button>();
  button.onClick = [&] { ++clicks; };
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(clicks, 1);
  button.interactable = false;
  EXPECT_FALSE(button.Click());
  button.interactable = true;
  button.gameObject().SetActive(false);
  EXPECT_FALSE(button.Click());
  button.gameObject().SetActive(true);
  canvasObject->SetActive(false);
  EXPECT_FALSE(button.Click());
  canvasObject->SetActive(true);
  button.SetEnabled(false);
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(clicks, 1);
  // A button without a handler still counts as clicked.
  button.SetEnabled(true);
  button.onClick = nullptr;
  EXPECT_TRUE(button.Click());
}

TEST_F(UiTest, PointerClickNeedsPressAndReleaseOverTheSameReadyButton) {
  struct Case {
    const char* what;
    Vec2 down, up;  // canvas units from the screen centre
    bool interactable, covered, hidden;
    int clicks;
  };
  const Case cases[] = {
      {"press and release on it", {0, 0}, {100, 30}, true, false, false, 1},
      {"released beside it", {0, 0}, {0, 200}, true, false, false, 0},
      {"pressed beside it", {0, 200}, {0, 0}, true, false, false, 0},
      {"not interactable", {0, 0}, {0, 0}, false, false, false, 0},
      {"covered by a panel on top", {0, 0}, {0, 0}, true, true, false, 0},
      {"hidden", {0, 0}, {0, 0}, true, false, true, 0},
  };
  for (const Case& c : cases) {
    Open(540, 960);
    int clicks = 0;
    auto& button = Panel("Play", {300, 100}, kGreen).gameObject().AddComponent<Button>();
    button.onClick = [&] { ++clicks; };
    button.interactable = c.interactable;
    if (c.covered) Panel("Cover", {600, 600}, kRed);
    if (c.hidden) button.gameObject().SetActive(false);
    auto at = [&](Vec2 units) { return Vec2{270, 480} + units * scale(); };
    Tap(at(c.down), at(c.up));
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(UiTest, PressedButtonLooksDarkerUntilReleasedAndDisabledLooksGrey) {
  Image& image = Panel("Play", {300, 100}, Color::White());
  auto& button = image.gameObject().AddComponent<Button>();
  Frame();
  EXPECT_PIXEL(*renderer, 270, 480, Color::White());
  input->FeedPointerDown({270, 480});
  Frame();
  EXPECT_TRUE(button.isPressed());
  EXPECT_PIXEL(*renderer, 270, 480, (Color{0.78f, 0.78f, 0.78f, 1}));
  // Dragged off the button, it looks normal again; back on it, pressed.
  input->FeedPointerMove({10, 10});
  Frame();
  EXPECT_PIXEL(*renderer, 270, 480, Color::White());
  input->FeedPointerMove({275, 482});
  Frame();
  EXPECT_TRUE(button.isPressed());
  input->FeedPointerUp({275, 482});
  Frame();
  EXPECT_FALSE(button.isPressed());
  EXPECT_PIXEL(*renderer, 270, 480, Color::White());
  button.interactable = false;
  Frame();
  // Half of 0.78 grey over the camera-less black background.
  EXPECT_PIXEL(*renderer, 270, 480, (Color{0.39f, 0.39f, 0.39f, 1}));
}

TEST_F(UiTest, PointerIsOverUiOnlyOverShownRaycastTargets) {
  Image& panel = Panel("Panel", {400, 400}, kBlue);
  auto& label = scene->CreateObject("Label", canvasObject).AddComponent<Text>("hello");
  RectTransform::Of(label.gameObject()).sizeDelta = {1000,
                                                     1000};  // a text covering everything blocks nothing
  Vec2 inside{270, 480}, beside{270, 900};
  EXPECT_TRUE(ui->IsPointerOverUI(inside));
  EXPECT_FALSE(ui->IsPointerOverUI(beside));
  EXPECT_EQ(ui->Raycast(inside), &panel.gameObject());
  // The input asks the UI system.
  input->FeedPointerMove(inside);
  Frame();
  EXPECT_TRUE(input->IsPointerOverUI());
  panel.raycastTarget = false;
  EXPECT_FALSE(ui->IsPointerOverUI(inside));
  panel.raycastTarget = true;
  panel.SetEnabled(false);
  EXPECT_FALSE(ui->IsPointerOverUI(inside));
  panel.SetEnabled(true);
  canvas->SetEnabled(false);
  EXPECT_FALSE(ui->IsPointerOverUI(inside));
  canvas->SetEnabled(true);
  canvasObject->SetActive(false);
  EXPECT_FALSE(ui->IsPointerOverUI(inside));
  canvasObject->SetActive(true);
  // A transparent image still takes the pointer: invisible blockers are a common menu tool.
  panel.color.a = 0;
  EXPECT_TRUE(ui->IsPointerOverUI(inside));
}

// Reads, in each physics step, whether a release happened over the UI (as the shot's interface guard does).
class ReleaseWatcher : public Component {
 public:
  void FixedUpdate() override {
    Input& input = *scene().Service<Input>();
    if (input.PointerReleased()) overUi.push_back(input.IsPointerOverUI());
  }
  std::vector<bool> overUi;
};

TEST_F(UiTest, AReleaseThatClosesAMenuStillCountsAsOverTheUiForThePhysicsStep) {
  GameObject& menu = Panel("PreTutorial", {800, 800}, kBlue).gameObject();
  auto& close = Panel("Close", {200, 200}, kRed, &menu).gameObject().AddComponent<Button>();
  close.onClick = [&] { menu.SetActive(false); };
  auto& watcher = scene->CreateObject("shooter").AddComponent<ReleaseWatcher>();
  Frame();
  input->FeedPointerDown({270, 480});
  Frame();
  input->FeedPointerUp({270, 480});
  loop->RunFrame(0.001f);  // a frame too short for a physics step: the release waits for the next one
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_TRUE(watcher.overUi.empty());
  Frame();
  ASSERT_EQ(watcher.overUi, std::vector<bool>{true});
  // Once a physics step has seen it, the menu's absence shows.
  Frame();
  EXPECT_FALSE(input->IsPointerOverUI());
  Tap({270, 480}, {270, 480});
  EXPECT_EQ(watcher.overUi, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, SliderFollowsTheDragAndMovesItsFillAndHandle) {
  GameObject& sliderObject = Element("Volume", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 80});
  sliderObject.AddComponent<Image>().color = kBlue;
  GameObject& fillArea = Element("Fill Area", &sliderObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  GameObject& fill = Element("Fill", &fillArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  fill.AddComponent<Image>().color = kGreen;
  GameObject& handle = Element("Handle", &sliderObject, {0, 0}, {0, 1}, {0.5f, 0.5f}, {40, 0});
  handle.AddComponent<Image>().color = kRed;
  // The handle is a child of the slider: a press on it drags the slider.
  auto& slider = sliderObject.AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  std::vector<float> changes;
  slider.onValueChanged = [&](float v) { changes.push_back(v); };
  Frame();
  Rect area = sliderObject.GetComponent<RectTransform>()->ScreenRect();
  auto across = [&](float t) { return Vec2{area.x + area.width * t, area.center().y}; };

  input->FeedPointerDown(across(0.25f));
  Frame();
  EXPECT_NEAR(slider.value(), 2.5f, 0.05f);
  input->FeedPointerMove(across(0.75f));
  Frame();
  EXPECT_NEAR(slider.value(), 7.5f, 0.05f);
  EXPECT_NEAR(fill.GetComponent<RectTransform>()->anchorMax.x, 0.75f, 0.01f);
  EXPECT_NEAR(handle.GetComponent<RectTransform>()->ScreenRect().center().x, across(0.75f).x, 0.5f);
  input->FeedPointerMove(across(1.5f));  // past the end
  Frame();
  EXPECT_EQ(slider.value(), 10);
  input->FeedPointerUp(across(1.5f));
  Frame();
  input->FeedPointerMove(across(0.1f));  // no longer held: no drag
  Frame();
  EXPECT_EQ(slider.value(), 10);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes.back(), 10);
  // Drawn: the fill covers the slider up to the value, the handle sits on top at it.
  slider.SetValue(5);
  renderer->Render();
  EXPECT_PIXEL(*renderer, static_cast<int>(across(0.3f).x), static_cast<int>(area.center().y), kGreen);
  EXPECT_PIXEL(*renderer, static_cast<int>(across(0.7f).x), static_cast<int>(area.center().y), kBlue);
  EXPECT_PIXEL(*renderer, static_cast<int>(across(0.5f).x), static_cast<int>(area.center().y), kRed);

  slider.wholeNumbers = true;
  slider.SetValue(3.4f);
  EXPECT_EQ(slider.value(), 3);
  slider.SetValue(-7);
  EXPECT_EQ(slider.value(), 0);
  size_t before = changes.size();
  slider.SetValue(0);  // unchanged: no call
  slider.SetValueWithoutNotify(4);
  EXPECT_EQ(changes.size(), before);
  EXPECT_EQ(slider.value(), 4);
}

TEST_F(UiTest, CanvasesDrawByOrderAndChildrenDrawOverParentsAndEarlierSiblings) {
  auto cam = &scene->CreateObject("cam").AddComponent<Camera>();
  cam->backgroundColor = kBackground;
  scene->CreateObject("world").AddComponent<SpriteRenderer>("wide").sortingOrder =
      1000;  // UI is above anyway
  Image& parent = Panel("Parent", {600, 600}, kRed);
  Panel("Child", {300, 300}, kGreen, &parent.gameObject());
  Panel("Later", {100, 100}, kYellow, nullptr, {0, 0});
  // A second canvas, made later but with a lower order, draws below the first.
  GameObject& lowCanvas = scene->CreateObject("Low");
  lowCanvas.AddComponent<Canvas>().sortingOrder = -1;
  Panel("LowPanel", {1000, 1000}, kBlue, &lowCanvas);
  renderer->Render();
  float s = scale();
  EXPECT_PIXEL(*renderer, 270, 480, kYellow);
  EXPECT_PIXEL(*renderer, static_cast<int>(270 + 100 * s), 480, kGreen);
  EXPECT_PIXEL(*renderer, static_cast<int>(270 + 200 * s), 480, kRed);
  EXPECT_PIXEL(*renderer, static_cast<int>(270 + 400 * s), 480, kBlue);
  EXPECT_PIXEL(*renderer, 5, 5, kBackground);
  canvas->sortingOrder = -2;
  renderer->Render();
  EXPECT_PIXEL(*renderer, 270, 480, kBlue);
}

TEST_F(UiTest, ImagesFillFromTheLeftKeepTheirAspectAndTakeTheirNativeSize) {
  Image& bar = Panel("Progress", {400, 100}, kGreen);
  bar.fillAmount = 0.25f;
  Image& picture = Panel("Picture", {200, 200}, Color::White(), nullptr, {0, 300});
  picture.sprite = "wide";  // 200 x 100 px: fits the square as a 200 x 100 band
  picture.preserveAspect = true;
  renderer->Render();
  float s = scale();
  Rect r = bar.gameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_PIXEL(*renderer, static_cast<int>(r.x + r.width * 0.1f), 480, kGreen);
  EXPECT_PIXEL(*renderer, static_cast<int>(r.x + r.width * 0.4f), 480, Color::Black());
  EXPECT_PIXEL(*renderer, 270, static_cast<int>(480 + 300 * s), kBlue);
  EXPECT_PIXEL(*renderer, 270, static_cast<int>(480 + 300 * s + 75 * s), Color::Black());  // above the band
  bar.fillAmount = 1;
  bar.sprite = "wide";
  bar.gameObject().GetComponent<RectTransform>()->anchorMax = {0.7f, 0.5f};
  bar.SetNativeSize();
  RectTransform& rect = *bar.gameObject().GetComponent<RectTransform>();
  EXPECT_EQ(rect.sizeDelta, Vec2(200, 100));
  EXPECT_EQ(rect.anchorMax, rect.anchorMin);
  // With no rect transform one is added.
  GameObject& bare = scene->CreateObject("Icon", canvasObject);
  bare.AddComponent<Image>("wide").SetNativeSize();
  ASSERT_NE(bare.GetComponent<RectTransform>(), nullptr);
  EXPECT_EQ(bare.GetComponent<RectTransform>()->sizeDelta, Vec2(200, 100));
}

TEST_F(UiTest, TextsAlignWrapAndRenderOnlyWhenTheirTextOrColourChanges) {
  GameObject& box = Element("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 400});
  auto& text = box.AddComponent<Text>("88");
  text.fontSize = 100;
  text.color = Color::White();
  const RenderStats& stats = renderer->stats();
  uint64_t before = stats.textRenderings;
  for (int i = 0; i < 3; ++i) renderer->Render();
  EXPECT_EQ(stats.textRenderings, before + 1);
  // The colour is in the rendered picture: a new one renders it once, one seen before not at all.
  text.color = kYellow;
  renderer->Render();
  EXPECT_EQ(stats.textRenderings, before + 2);
  text.color = Color::White();
  renderer->Render();
  text.color = kYellow;
  renderer->Render();
  EXPECT_EQ(stats.textRenderings, before + 2);
  EXPECT_GT(CountNear(*renderer, 0, 0, 540, 960, kYellow), 50);
  text.color = Color{1, 1, 0, 0.5f};  // only the opacity changed: drawn from the same picture
  renderer->Render();
  EXPECT_EQ(stats.textRenderings, before + 2);
  EXPECT_GT(CountNear(*renderer, 0, 0, 540, 960, Color{0.5f, 0.5f, 0, 1}, 0.05f), 50);
  text.color = kYellow;

  Rect r = box.GetComponent<RectTransform>()->ScreenRect();
  int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.xMax()), y0 = static_cast<int>(r.y),
      y1 = static_cast<int>(r.yMax()), xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
  struct Case {
    TextAnchor alignment;
    bool left, top;
  };
  for (Case c : {Case{TextAnchor::UpperLeft, true, true}, Case{TextAnchor::LowerRight, false, false},
                 Case{TextAnchor::UpperRight, false, true}}) {
    text.alignment = c.alignment;
    renderer->Render();
    int inLeft = CountNear(*renderer, x0, y0, xm, y1, kYellow),
        inRight = CountNear(*renderer, xm, y0, x1, y1, kYellow);
    int inTop = CountNear(*renderer, x0, ym, x1, y1, kYellow),
        inBottom = CountNear(*renderer, x0, y0, x1, ym, kYellow);
    EXPECT_EQ(inLeft > 0, c.left) << static_cast<int>(c.alignment);
    EXPECT_EQ(inRight > 0, !c.left) << static_cast<int>(c.alignment);
    EXPECT_EQ(inTop > 0, c.top) << static_cast<int>(c.alignment);
    EXPECT_EQ(inBottom > 0, !c.top) << static_cast<int>(c.alignment);
  }
  uint64_t rendered = stats.textRenderings;
  text.text = "8888 8888 8888";  // too wide for one line: wraps into rows that reach the lower half
  text.alignment = TextAnchor::UpperLeft;
  renderer->Render();
  EXPECT_EQ(stats.textRenderings, rendered + 1);
  EXPECT_GT(CountNear(*renderer, x0, y0, x1, ym, kYellow), 50);
  EXPECT_EQ(CountNear(*renderer, x1 + 1, y0, 540, y1, kYellow), 0);
  // An outline draws around the glyphs in its own colour.
  text.outline = kRed;
  renderer->Render();
  EXPECT_GT(CountNear(*renderer, x0, y0, x1, y1, kRed), 50);
}

// A word on a ribbon: with fitWidth it stays on one line inside its box, drawn smaller where it would not
// fit. A wrapped text never breaks inside a word either: a word too long for the line makes the text smaller.
TEST_F(UiTest, AFittedTextKeepsToOneLineInsideItsBox) {
  GameObject& box = Element("Word", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {340, 90});
  auto& text = box.AddComponent<Text>("Wonderful!");
  text.fontSize = 58;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = kYellow;
  text.outline = kRed;
  text.outlineWidth = 3;
  const Rect r = box.GetComponent<RectTransform>()->ScreenRect();
  const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.xMax());
  const int lineHeight = static_cast<int>(58 * scale() * 1.2f);
  // The rows of the screen that hold a drawn pixel of the text or its outline.
  const auto drawnRows = [&](int& lowest, int& highest) {
    lowest = 960, highest = -1;
    Color c;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x)
        if (renderer->ReadPixel(x, y, c) &&
            (drawtest::Near(c, kYellow, 0.3f) || drawtest::Near(c, kRed, 0.3f))) {
          lowest = std::min(lowest, y);
          highest = std::max(highest, y);
          break;
        }
  };
  int low = 0, high = 0;
  for (bool fitted : {false, true}) {
    text.fitWidth = fitted;
    renderer->Render();
    drawnRows(low, high);
    ASSERT_GE(high, low);
    EXPECT_LT(high - low, lineHeight) << "one line, fitted " << fitted;
    EXPECT_EQ(
        CountNear(*renderer, 0, 0, x0, 960, kYellow, 0.3f) + CountNear(*renderer, 0, 0, x0, 960, kRed, 0.3f), 0)
        << "nothing left of the box, fitted " << fitted;
    EXPECT_EQ(CountNear(*renderer, x1, 0, 540, 960, kYellow, 0.3f) +
                  CountNear(*renderer, x1, 0, 540, 960, kRed, 0.3f),
              0)
        << "nothing right of the box, fitted " << fitted;
  }
  text.fitWidth = false;
  text.text = "Wonderful! Wonderful!";  // two words that each fit: wrapped between them, over two lines
  renderer->Render();
  drawnRows(low, high);
  EXPECT_GT(high - low, lineHeight);
  text.fitWidth = true;

  text.text = "Good!";  // a short word keeps its size
  renderer->Render();
  drawnRows(low, high);
  EXPECT_GT(high - low, static_cast<int>(58 * scale() * 0.6f));
}

}  // namespace
}  // namespace qv
