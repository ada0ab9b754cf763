// The bubble records: their initial values and the two accessors with side effects.
#include "shooter/ball.h"

#include <gtest/gtest.h>

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "shooter/bouncer.h"

namespace qv {
namespace {

// The fixture puts one bubble, with a box collider and a sprite beside it, into a bare scene and
// keeps pointers to all three. Its tests read the record's starting values, then write through the
// two setters and check both what reads back and what happened to the neighbouring components. The
// last test needs no fixture: it gives a bouncer a position and runs a single frame to see the
// target it takes.
class BallRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Build([&] {
      GameObject& o = scene.CreateObject("ball7");
      record = &o.AddComponent<ball>();
      box = &o.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
      sprite = &o.AddComponent<SpriteRenderer>("ball_red");
    });
  }
  Scene scene;
  ball* record = nullptr;
  BoxCollider* box = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(BallRecordTest, StartsWithItsInitialValues) {
  EXPECT_EQ(record->fireBallLimit, 10);
  EXPECT_EQ(record->duration, 1.f);
  EXPECT_EQ(record->speed, Vec2(250, 250));
  EXPECT_TRUE(record->fireballArray.empty());
  EXPECT_TRUE(record->nearBalls.empty());
  EXPECT_FALSE(record->Destroyed());
  EXPECT_EQ(record->HitBug1(), 0);
  EXPECT_FALSE(record->setTarget || record->launched || record->falling || record->NotSorting);
}

TEST_F(BallRecordTest, DestroyedSwitchesOffTheBoxAndThePictureAndNeverBackOn) {
  record->SetDestroyed(true);
  EXPECT_TRUE(record->Destroyed());
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(sprite->enabled());
  // Clearing the flag resets only the flag; the box and the sprite stay disabled, so this call
  // does not bring a bubble back into play.
  record->SetDestroyed(false);
  EXPECT_FALSE(record->Destroyed());
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(sprite->enabled());
}

TEST_F(BallRecordTest, HitBugStopsAtTwo) {
  struct Step {
    int write, expected;
  };
  // All five writes go to the same record in this order. 3 and 7 both read back as 2, and the
  // closing 0 shows that the cap does not latch: a lower value is still stored afterwards.
  for (Step s : {Step{1, 1}, Step{2, 2}, Step{3, 2}, Step{7, 2}, Step{0, 0}}) {
    record->SetHitBug1(s.write);
    EXPECT_EQ(record->HitBug1(), s.expected) << "after writing " << s.write;
  }
}

TEST(BouncerRecord, TakesItsPositionAsTargetWhenItStarts) {
  Scene scene;
  FrameLoop loop(scene);
  bouncer* mover = nullptr;
  scene.Build([&] {
    GameObject& o = scene.CreateObject("ball3");
    o.SetPosition({1.5f, -2.f});
    mover = &o.AddComponent<bouncer>();
  });
  loop.RunFrame(0.02f);
  EXPECT_EQ(mover->targetPrepare, Vec3(1.5f, -2.f, 0));
}

}  // namespace
}  // namespace qv
