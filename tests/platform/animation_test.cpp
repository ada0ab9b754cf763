#include "platform/animation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(AnimationCurve, PassesThroughEveryKey) {
  const AnimationCurve curves[] = {
      {{0, 0}, {1, 1}},
      {{0, -1.5f}, {0.5f, 1.5f}, {1, 0}},
      {{0, 6.2f},
       {0.2f, 2.2f},
       {0.5f, 5.9f}},  // a star dropping 4 below its start, then rising to the counter
      {{-1, 10}, {0, 0}, {0.1f, 0}, {3, -7}},
      {{0, 0, 5, 5}, {2, 1, -3, 8}},
  };
  for (const AnimationCurve& curve : curves)
    for (const Keyframe& key : curve.keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value) << key.time;
}

TEST(AnimationCurve, TwoKeysMakeAStraightLine) {
  AnimationCurve x{{0, 0}, {1, 1}};
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(x.Evaluate(t), t, 1e-6) << t;
  AnimationCurve down{{0, 2.3f}, {0.5f, -1.7f}};
  EXPECT_NEAR(down.Evaluate(0.25f), 0.3f, 1e-6);
}

TEST(AnimationCurve, AMiddleKeyBetweenARiseAndAFallIsASmoothPeak) {
  // A spider's jump: up 3 at half time and back down.
  AnimationCurve y{{0, 0}, {0.5f, 3}, {1, 0}};
  EXPECT_FLOAT_EQ(y.Evaluate(0.25f), 1.875f);  // Hermite with slopes 6 at the start and 0 at the top
  float previous = 0;
  for (int i = 1; i <= 100; ++i) {
    float t = i / 100.f;
    float v = y.Evaluate(t);
    EXPECT_LE(v, 3.f + 1e-6f) << t;
    EXPECT_NEAR(v, y.Evaluate(1 - t), 1e-5) << t;  // symmetric
    if (t <= 0.5f) {
      EXPECT_GT(v, previous) << t;  // rises all the way to the top
    }
    previous = v;
  }
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
  AnimationCurve curve{{0.5f, 2}, {1.5f, 4}, {2, -1}};
  EXPECT_EQ(curve.Evaluate(-100), 2);
  EXPECT_EQ(curve.Evaluate(0.5f), 2);
  EXPECT_EQ(curve.Evaluate(2), -1);
  EXPECT_EQ(curve.Evaluate(1e9f), -1);
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 2);
  EXPECT_FLOAT_EQ(curve.duration(), 2);

  AnimationCurve single{{3, 7}};
  EXPECT_EQ(single.Evaluate(0), 7);
  EXPECT_EQ(single.Evaluate(5), 7);
  AnimationCurve none;
  EXPECT_EQ(none.Evaluate(1), 0);
  EXPECT_EQ(none.duration(), 0);
}

TEST(AnimationCurve, GivenTangentsShapeTheSegment) {
  AnimationCurve easeInOut{{0, 0, 0, 0}, {1, 1, 0, 0}};
  EXPECT_FLOAT_EQ(easeInOut.Evaluate(0.25f), 0.15625f);  // 3s² − 2s³
  EXPECT_FLOAT_EQ(easeInOut.Evaluate(0.5f), 0.5f);
  // Only the leaving side given: the arriving side of the next key stays automatic.
  Keyframe start(0, 0);
  start.outTangent = 0;
  AnimationCurve halfFlat{start, {1, 1}};
  EXPECT_FLOAT_EQ(halfFlat.Evaluate(0.5f), 0.375f);
}

TEST(AnimationCurve, KeysStayInTimeOrderAndAKeyAtTheSameTimeReplacesTheOld) {
  AnimationCurve curve;
  curve.AddKey({1, 10});
  curve.AddKey({0, 0});
  curve.AddKey({0.5f, 99});
  curve.AddKey({0.5f, 5});
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_EQ(curve.keys()[0].time, 0);
  EXPECT_EQ(curve.keys()[1].value, 5);
  EXPECT_EQ(curve.keys()[2].time, 1);
  EXPECT_NEAR(curve.Evaluate(0.25f), 2.5f, 1e-6);  // the three keys lie on a line, so the curve does too
}

}  // namespace
}  // namespace qv
