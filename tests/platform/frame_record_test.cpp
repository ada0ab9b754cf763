// Drawing only what changed: the frame record's comparison, and a window-style renderer (redrawing when
// changed) that must leave exactly the pixels a whole redraw would.
#include "platform/render/frame_record.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "render_fixture.h"

namespace qv {
namespace {

using drawtest::DrawnScene;
using drawtest::TempArtDir;

// A painter that only answers sizes: the record asks it for nothing else.
class SizeOnly : public Painter {
 public:
  Vec2 screenSize() const override { return {200, 400}; }
  Vec2 SpriteNativeSize(std::string_view) override { return {1, 1}; }
  void DrawSprite(const SpriteDraw&) override {}
  void FillRect(const Rect&, Color) override {}
  void FillGeometry(std::span<const GeometryVertex>, std::span<const int>) override {}
  void DrawText(const TextDraw&) override {}
};

SpriteDraw Bubble(Vec2 at) {
  SpriteDraw d;
  d.sprite = "bubble";
  d.center = at;
  d.size = {20, 20};
  return d;
}

class FrameDamageTest : public ::testing::Test {
 protected:
  FrameRecord& Frame(FrameRecord& r, std::initializer_list<Vec2> bubbles, Color background = Color::Black()) {
    r.Begin({200, 400}, background);
    for (Vec2 at : bubbles) r.DrawSprite(Bubble(at));
    return r;
  }
  SizeOnly sizes;
  FrameRecord::TextMeasure measure = [](const TextDraw& t) { return t.box; };
  FrameRecord before{sizes, measure}, now{sizes, measure};
};

TEST_F(FrameDamageTest, ASameFrameNeedsNothingAndASubPixelTrembleIsTheSame) {
  Frame(before, {{50, 50}, {100, 100}});
  Frame(now, {{50.2f, 49.9f}, {100, 100}});
  EXPECT_TRUE(FrameDamage::Between(before, now).none);
}

TEST_F(FrameDamageTest, AMovedOrAddedCommandDamagesOnlyWhereItWasAndIs) {
  Frame(before, {{50, 50}, {150, 350}});
  Frame(now, {{60, 50}, {150, 350}});
  FrameDamage moved = FrameDamage::Between(before, now);
  ASSERT_FALSE(moved.none || moved.whole);
  ASSERT_EQ(moved.areas.size(), 1u);  // the old and new places overlap: one area
  const Rect& area = moved.areas[0];
  EXPECT_LE(area.x, 40);
  EXPECT_GE(area.xMax(), 70);
  EXPECT_LT(area.yMax(), 100);  // the far bubble is not in it

  Frame(now, {{50, 50}, {120, 200}, {150, 350}});  // one more in the middle
  FrameDamage added = FrameDamage::Between(before, now);
  ASSERT_FALSE(added.none || added.whole);
  ASSERT_EQ(added.areas.size(), 1u);
  EXPECT_TRUE(added.areas[0].Contains({120, 200}));
  EXPECT_FALSE(added.areas[0].Contains({50, 50}));
}

TEST_F(FrameDamageTest, ReorderedCommandsOrANewBackgroundRedrawTheWholeScreen) {
  FrameRecord& a = Frame(before, {{50, 50}, {55, 55}});
  a.FillRect({0, 0, 10, 10}, Color::White());
  FrameRecord& b = Frame(now, {{55, 55}, {50, 50}});  // the same two, the other on top
  EXPECT_TRUE(FrameDamage::Between(a, b).whole);
  Frame(before, {{50, 50}});
  Frame(now, {{50, 50}}, Color::White());
  EXPECT_TRUE(FrameDamage::Between(before, now).whole);
}

TEST_F(FrameDamageTest, DamageFarApartStaysInSeparateAreasUntilItCoversMostOfTheScreen) {
  Frame(before, {{20, 20}, {180, 380}});
  Frame(now, {{30, 20}, {170, 380}});
  FrameDamage apart = FrameDamage::Between(before, now);
  EXPECT_EQ(apart.areas.size(), 2u);
  before.Begin({200, 400}, Color::Black());
  now.Begin({200, 400}, Color::Black());
  before.FillRect({0, 0, 200, 300}, Color::White());
  now.FillRect({0, 0, 200, 300}, Color{1, 0, 0, 1});
  EXPECT_TRUE(FrameDamage::Between(before, now).whole);
}

// Moves, removals, a text change and an alpha fade, drawn frame by frame on a renderer that redraws only
// what changed; after each frame its pixels must be those of a whole redraw of the same scene (from the same
// record: the record snaps sprites to whole pixels).
TEST(RedrawWhenChanged, LeavesThePixelsAWholeRedrawWould) {
  SetLogToStderr(false);
  TempArtDir art;
  art.Solid("red", 100, 100, "#ff0000");
  art.LeftRight("half", 100, 100, "#00ff00", "#0000ff");
  DrawnScene partial(art.path()), whole(art.path());
  partial.renderer->SetRedraw(Redraw::WhenChanged);
  whole.renderer->SetRedraw(Redraw::WhenChanged);
  auto build = [](DrawnScene& d) {
    d.Sprite("red", {-1, -1}, "a");
    d.Sprite("half", {1, 2}, "b");
    d.Sprite("red", {0, -3}, "c");
    auto& t = d.scene.CreateObject("label").AddComponent<TextMesh>();
    t.text = "12";
    t.characterSize = 0.5f;
  };
  build(partial);
  build(whole);
  auto change = [](DrawnScene& d, int step) {
    GameObject* a = d.scene.Find("a");
    a->SetPosition(a->position() + Vec2(0.37f, 0.1f));
    if (step == 2) d.scene.Destroy(d.scene.Find("c"));
    if (step == 3) d.scene.Find("label")->GetComponent<TextMesh>()->text = "345";
    if (step == 4) d.scene.Find("b")->GetComponent<SpriteRenderer>()->color = Color{1, 1, 1, 0.5f};
  };
  for (int step = 0; step < 6; ++step) {
    if (step > 0) {
      change(partial, step);
      change(whole, step);
    }
    partial.scene.EndOfFrameRemovals();
    whole.scene.EndOfFrameRemovals();
    partial.renderer->Render();
    whole.renderer->Invalidate();
    whole.renderer->Render();
    int differing = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 200; ++x) {
        Color p, w;
        ASSERT_TRUE(partial.renderer->ReadPixel(x, y, p));
        ASSERT_TRUE(whole.renderer->ReadPixel(x, y, w));
        if (!drawtest::Near(p, w, 0.01f)) ++differing;
      }
    EXPECT_EQ(differing, 0) << "after step " << step;
  }
  const RenderStats& stats = partial.renderer->stats();
  EXPECT_GE(stats.framesPartial, 4u);
  partial.renderer->Render();  // nothing changed since
  EXPECT_EQ(stats.framesUnchanged, 1u);
  SetLogToStderr(true);
}

}  // namespace
}  // namespace qv
