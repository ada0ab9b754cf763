// Frame cost of the offscreen renderer at 540 x 960: a field of 770 bubbles (5 pictures, hex grid), with and
// without a HUD on top.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace qv {
namespace {

// The name becomes part of both the picture's file name and the sprite name that BubbleScene asks
// for, so the two uses must stay in step; the colour only fills the gradient.
constexpr const char* kColours[5][2] = {{"blue", "#2f6fdf"},
                                        {"green", "#2faf4f"},
                                        {"red", "#df3f3f"},
                                        {"violet", "#8f4fcf"},
                                        {"yellow", "#efcf2f"}};

// Writes the five bubble pictures into a temporary folder and removes the folder when it goes out
// of scope. Each benchmark declares it before its BubbleScene, so the renderer that was given the
// folder is destroyed first.
class BubbleArt {
 public:
  BubbleArt() {
    // The process id keeps two runs at the same time out of each other's folder. Benchmarks within
    // one process reuse the path in turn.
    dir_ = (std::filesystem::temp_directory_path() / ("qv_bench_art_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir_);
    for (const auto& [name, fill] : kColours)
      std::ofstream(dir_ + "/ball_" + name + ".svg")
          << "<svg xmlns='http://www.w3.org/2000/svg' width='66' height='66'>"
             "<defs><radialGradient id='g' cx='0.35' cy='0.35' r='0.7'><stop offset='0' "
             "stop-color='#ffffff'/>"
             "<stop offset='0.3' stop-color='"
          << fill
          << "'/><stop offset='1' stop-color='#202020'/>"
             "</radialGradient></defs><circle cx='33' cy='33' r='32' fill='url(#g)' stroke='#101010' "
             "stroke-width='2'/><path d='M22 33 L33 20 L44 33 L33 46 Z' fill='#ffffff' opacity='0.6'/></svg>";
  }
  ~BubbleArt() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal without throwing a filesystem
    // error, which would end the program if it left a destructor.
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

struct BubbleScene {
  // columns x rows bubbles at `spacing` units (odd rows shifted by half), scaled by `scale`.
  BubbleScene(const std::string& art, int columns, int rows, float spacing, float scale) {
    renderer = Renderer::CreateOffscreen(540, 960, art);
    renderer->AttachTo(scene);
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().orthographicSize = 7.1f;
    GameObject& field = scene.CreateObject("-Ball");
    // 0.866 is about half the root of 3: with odd rows shifted by half a spacing, diagonal
    // neighbours are also one spacing apart.
    float rowHeight = spacing * 0.866f;
    // Centres the even rows on x = 0 and puts the top row half a spacing below y = 7.1. With 22
    // columns at 0.36 the first bubble is at x = -3.78 and y = 6.92.
    Vec2 origin{-(columns - 1) * spacing / 2, 7.1f - spacing / 2};
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < columns; ++col) {
        GameObject& b = scene.CreateObject("ball", &field);
        b.SetLocalPosition(origin + Vec2{col * spacing + (row % 2) * spacing / 2, -row * rowHeight});
        b.SetLocalScale({scale, scale});
        // The index moves by 3 along a row and by 2 (7 mod 5) down a column, so neighbours there
        // never share a picture. Row 1, column 2 gives 13 % 5 = 3, "ball_violet". Both grid sizes
        // used here give each picture 154 bubbles.
        b.AddComponent<SpriteRenderer>(std::string("ball_") + kColours[(row * 7 + col * 3) % 5][0]);
      }
  }
  // Declared before the renderer so that it is destroyed after it: the renderer is attached to
  // this scene.
  Scene scene;
  std::unique_ptr<Renderer> renderer;
};

// Sprites are averaged over the frames drawn, while rasterisations stay a plain total: a figure
// that grows with the iterations means pictures are being made again during the run.
void Report(benchmark::State& state, const Renderer& r) {
  state.counters["sprites/frame"] = benchmark::Counter(static_cast<double>(r.stats().spritesDrawn) /
                                                       static_cast<double>(r.stats().framesDrawn));
  state.counters["rasterisations"] = static_cast<double>(r.stats().spriteRasterisations);
}

// All 770 on the screen at once: 22 x 35 at 0.36 units.
void BM_Render770BubblesOnScreen(benchmark::State& state) {
  BubbleArt art;
  BubbleScene s(art.dir(), 22, 35, 0.36f, 0.55f);
  for (auto _ : state) s.renderer->Render();
  Report(state, *s.renderer);
}
BENCHMARK(BM_Render770BubblesOnScreen)->Unit(benchmark::kMillisecond);

// The game's field: 11 x 70 at 0.66 units, most of it outside the view (culled).
void BM_Render770BubblesField(benchmark::State& state) {
  BubbleArt art;
  BubbleScene s(art.dir(), 11, 70, 0.66f, 1.f);
  for (auto _ : state) s.renderer->Render();
  Report(state, *s.renderer);
}
BENCHMARK(BM_Render770BubblesField)->Unit(benchmark::kMillisecond);

// The on-screen field with a HUD: 8 counters (texts changing every frame for one of them) over panels.
void BM_Render770BubblesWithHud(benchmark::State& state) {
  BubbleArt art;
  BubbleScene s(art.dir(), 22, 35, 0.36f, 0.55f);
  GameObject& canvas = s.scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  Text* score = nullptr;
  for (int i = 0; i < 8; ++i) {
    GameObject& panel = s.scene.CreateObject("Panel", &canvas);
    auto& rect = panel.AddComponent<RectTransform>();
    // Four panels go along the top and four along the bottom: i = 5 gives x = 0.375 and y = 0.05.
    // Equal anchors make a single point, so sizeDelta is the panel's whole size.
    rect.anchorMin = rect.anchorMax = {(i % 4) / 4.f + 0.125f, i < 4 ? 0.95f : 0.05f};
    rect.sizeDelta = {240, 110};
    panel.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    GameObject& label = s.scene.CreateObject("Label", &panel);
    RectTransform::Of(label).Stretch();
    auto& text = label.AddComponent<Text>(std::to_string(1000 * i));
    text.fontSize = 60;
    text.color = Color::White();
    text.alignment = TextAnchor::MiddleCenter;
    if (i == 0) score = &text;
  }
  int frame = 0;
  for (auto _ : state) {
    // Changed inside the timed loop, so the cost of a new text counts: 0, 10, 20 and so on, while
    // the other seven labels keep theirs.
    score->text = std::to_string(frame++ * 10);
    s.renderer->Render();
  }
  Report(state, *s.renderer);
}
BENCHMARK(BM_Render770BubblesWithHud)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
