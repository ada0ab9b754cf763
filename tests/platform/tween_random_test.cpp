/*
 * Checks tweens and the seeded random generator. Tweens are queued on the scene's tween service
 * and advance as a FrameLoop runs frames, so the tests run more frame time than the longest tween
 * lasts before checking end values and completion counts. The random tests check that equal seeds
 * give equal sequences and that ranges keep their bounds.
 */
#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace qv {
namespace {

TEST(Tween, ReachesTheEndValueAndCallsCompletionOnce) {
  Scene scene;
  FrameLoop loop(scene);
  GameObject& parent = scene.CreateObject("parent");
  parent.SetPosition({10, 0});
  GameObject& o = scene.CreateObject("o", &parent);
  int done = 0;
  scene.tweens().MoveTo(o, {1, 2}, {.time = 0.3f, .ease = Ease::Linear, .onComplete = [&] { ++done; }});
  scene.tweens().ScaleTo(o, {2, 2}, {.time = 0.1f, .ease = *EaseFromName("easeOutBack")});
  scene.tweens().MoveXTo(parent, 5, {.time = 0.2f, .local = true});  // moving the parent does not stop the child's
  loop.RunFrame(0.15f * 0 + 0.05f);
  Vec2 mid = o.position();
  EXPECT_GT(mid.x, 1.f);
  // Adds 0.4 s to the 0.05 s already run, well past the longest tween of 0.3 s, so a second
  // completion call would show in done.
  for (int i = 0; i < 20; ++i) loop.RunFrame(0.02f);
  // The target is a world position: with the parent ending at x = 5, the child's local x has to
  // end at -4.
  EXPECT_FLOAT_EQ(o.position().x, 1);
  EXPECT_FLOAT_EQ(o.position().y, 2);
  EXPECT_FLOAT_EQ(o.localScale().x, 2);
  EXPECT_FLOAT_EQ(parent.localPosition().x, 5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(scene.tweens().count(), 0u);
}

TEST(Tween, ANewMoveReplacesTheOldAndARemovedObjectDropsIt) {
  Scene scene;
  FrameLoop loop(scene);
  GameObject& o = scene.CreateObject("o");
  int first = 0, second = 0;
  scene.tweens().MoveTo(o, {5, 0}, {.time = 0.1f, .onComplete = [&] { ++first; }});
  // Replaces the move still running on the same object; the replaced one must never call its
  // completion.
  scene.tweens().MoveTo(o, {0, 5}, {.time = 0.1f, .onComplete = [&] { ++second; }});
  for (int i = 0; i < 10; ++i) loop.RunFrame(0.02f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(o.position(), Vec2(0, 5));
  GameObject& gone = scene.CreateObject("gone");
  scene.tweens().MoveTo(gone, {1, 1}, {.time = 0.1f, .onComplete = [&] { ++first; }});
  // Destroyed with its move pending, so first must still be 0 after more than the tween's
  // duration.
  scene.Destroy(gone);
  for (int i = 0; i < 10; ++i) loop.RunFrame(0.02f);
  EXPECT_EQ(first, 0);
}

TEST(Tween, EaseNamesAndEndPoints) {
  for (const char* name : {"linear", "easeInQuad", "easeOutQuad", "easeInOutSine", "easeOutBack", "easeOutBounce"}) {
    auto e = EaseFromName(name);
    ASSERT_TRUE(e) << name;
    // Curves may overshoot on the way, as easeOutBack does, but must start at 0 and end at 1.
    EXPECT_NEAR(ApplyEase(*e, 0), 0, 1e-5) << name;
    EXPECT_NEAR(ApplyEase(*e, 1), 1, 1e-5) << name;
  }
  EXPECT_FALSE(EaseFromName("wobbly"));
  EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.25f), 0.25f);
}

TEST(Random, TheSequenceForASeedIsFixed) {
  Random r(42);
  // Pinned values: a change here changes every seeded game.
  std::vector<uint32_t> got;
  for (int i = 0; i < 4; ++i) got.push_back(r.NextU32());
  Random again(42);
  for (uint32_t v : got) EXPECT_EQ(again.NextU32(), v);
  Random pinned(7);
  // Both values come from one generator, so the order of these two draws matters.
  EXPECT_EQ(pinned.Range(0, 1000), 126);
  EXPECT_EQ(pinned.Range(1, 6), 2);
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random r(3);
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(1, 6);
    ASSERT_GE(v, 1);
    // The integer upper bound is exclusive, so this range yields 1 to 5; the float check below
    // admits its upper bound.
    ASSERT_LT(v, 6);
    float f = r.Range(-2.f, 2.f);
    ASSERT_GE(f, -2.f);
    ASSERT_LE(f, 2.f);
  }
  // An empty integer range returns its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
}  // namespace qv
