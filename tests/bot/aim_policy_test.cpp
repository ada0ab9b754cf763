#include "bot/aim_policy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qv::bot {
namespace {

// A snapshot laid out like the game scene at rest: row 0 at y = 5.1, the top border 0.45 above it, cells of
// 0.67 x 0.58 with odd rows shifted by 0.33, the catapult at (0, -4.6). Rows are written as level rows, one
// letter a cell: . empty, B blue, G green, R red, Y yellow, V violet, * centre bubble, L light bubble.
FieldSnapshot Field(const std::vector<std::string>& rows, const std::string& shot,
                    ModeGame mode = ModeGame::Vertical, float top = 5.1f) {
  FieldSnapshot s;
  s.mode = mode;
  s.topBorderY = top + 0.45f;
  s.launcher = {0, -4.6f};
  s.shotTag = shot;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 11; ++c) {
      Vec2 p{-3.5f + 0.67f * c + (r % 2 ? 0.33f : 0.f), top - 0.58f * r};
      char code = r < static_cast<int>(rows.size()) ? rows[r][c] : '.';
      static const std::string kTags[] = {"blue", "green", "red", "yellow", "violet", "centerball", "light"};
      size_t kind = std::string("BGRYV*L").find(code);
      if (kind != std::string::npos) s.bubbles.push_back({p, kTags[kind]});
      s.cells.push_back({p, kind == std::string::npos});
    }
  return s;
}

TEST(AimPolicyTest, StraightUpStopsOneStepPastTheTouchAndSnapsBesideIt) {
  // Column 5 of row 0 holds the only bubble: x = -3.5 + 3.35 = -0.15, the launcher is at x = 0.
  FieldSnapshot s = Field({"R..........", ".....R....."},  // row 1, column 5: x = 0.18
                          "blue");
  ShotPrediction p = PredictShot(s, 90, "blue");
  ASSERT_TRUE(p.lands);
  EXPECT_EQ(p.bounces, 0);
  EXPECT_NEAR(p.contact.x, 0, 1e-4);
  // Steps of 0.3 from y = -4.6 first overlap the bubble's box (y > 4.02) at 4.1; the physics reports it one
  // step later, at 4.4.
  EXPECT_NEAR(p.contact.y, 4.4f, 1e-3);
  // From there the highest free cell within reach is the one beside the bubble in row 1 (x = -0.49).
  EXPECT_NEAR(p.cell.y, 5.1f - 0.58f, 1e-4);
  EXPECT_NEAR(p.cell.x, -0.49f, 1e-3);
  EXPECT_EQ(p.popped, 0);
}

TEST(AimPolicyTest, ALightBesideTheCellBurstsWithTheShotAndDropsItsRow) {
  // Row 1 holds a light in column 5 (x = 0.18) in a row of reds; row 0 of greens holds on at the top.
  FieldSnapshot s = Field({"GGGGGGGGGGG", "RRRRRLRRRRR"}, "blue");
  ShotPrediction p = PredictShot(s, 90, "blue");
  ASSERT_TRUE(p.lands);
  EXPECT_NEAR(p.cell.y, 5.1f - 2 * 0.58f, 1e-4) << "under the light's row";
  EXPECT_EQ(p.popped, 2) << "the light and the shot";
  EXPECT_EQ(p.fell, 10) << "the rest of the light's row; the top row stays";
  EXPECT_GT(ChooseAim(s).prediction.popped, 0) << "no blue to match: the light is the shot to take";
}

TEST(AimPolicyTest, TheSideWallsTurnTheShotBack) {
  FieldSnapshot s = Field({"RRRRRRRRRRR"}, "blue");
  // 60 degrees from x = 0 meets the right wall (the physics holds the centre at 3.61) near y = 1.7, then runs
  // up-left and reaches the row-0 boxes (y 4.6) near x = 3.61 - (4.6 - 1.7) / tan 60 = 1.9.
  ShotPrediction p = PredictShot(s, 60, "blue");
  ASSERT_TRUE(p.lands);
  EXPECT_EQ(p.bounces, 1);
  EXPECT_NEAR(p.contact.x, 1.9f, 0.35f) << "about one step from the mirror line";
  ShotPrediction mirrored = PredictShot(s, 120, "blue");
  EXPECT_EQ(mirrored.bounces, 1);
  EXPECT_NEAR(mirrored.contact.x, -p.contact.x, 1e-3);
  EXPECT_NEAR(mirrored.contact.y, p.contact.y, 1e-3);
}

TEST(AimPolicyTest, APopLetsWhatHungFromItFall) {
  // Row 0 red at columns 4-6; two blues hang under it (row 1, columns 4 and 5); a green hangs from the blues
  // only (row 2, column 5).
  FieldSnapshot s = Field({"....RRR....", "....BB.....", ".....G....."}, "blue");
  // The shot meets the blues' row from below-left and snaps at row 2, column 4 (x = -0.82), beside the green.
  bool found = false;
  for (float angle = 80; angle <= 100 && !found; angle += 0.5f) {
    ShotPrediction p = PredictShot(s, angle, "blue");
    if (p.popped == 3) {
      found = true;
      EXPECT_EQ(p.fell, 1) << "the green no longer hangs from anything";
      EXPECT_EQ(p.targets, 0) << "no top-row bubble went";
    }
  }
  EXPECT_TRUE(found) << "some near-vertical aim completes the blue group";
}

TEST(AimPolicyTest, ChoosesThePopOverAMissAndCountsTopPlaces) {
  // Reds in the top row on the left, blues on the right; five top places are already free.
  FieldSnapshot s = Field({"RR.......BB", "..........."}, "blue");
  s.targetCounter = 5;
  AimChoice aim = ChooseAim(s);
  EXPECT_EQ(aim.prediction.popped, 3);
  EXPECT_GT(aim.prediction.cell.x, 1.5f) << "aims right, at the blues";
  EXPECT_EQ(aim.prediction.targets, 2);
  EXPECT_TRUE(aim.prediction.wins) << "5 + 2 top places reach six";
  EXPECT_FALSE(aim.swap);
}

TEST(AimPolicyTest, SwapsWhenTheSecondBubbleDoesBetter) {
  FieldSnapshot s = Field({"RR.......RR"}, "yellow");
  s.secondTag = "red";
  AimChoice aim = ChooseAim(s);
  EXPECT_TRUE(aim.swap);
  EXPECT_EQ(aim.prediction.popped, 3);
  AimSettings noSwap;
  noSwap.considerSwap = false;
  EXPECT_FALSE(ChooseAim(s, noSwap).swap);
}

TEST(AimPolicyTest, RoundedLevelsWinWhenOnlyTheCentreIsLeft) {
  // A centre at row 4 with two greens beside it: the shot that joins them leaves the centre alone.
  FieldSnapshot s =
      Field({"...........", "...........", "...........", "...........", "...*GG.....", "..........."},
            "green", ModeGame::Rounded);
  s.targetTotal = 1;
  AimChoice aim = ChooseAim(s);
  EXPECT_TRUE(aim.prediction.wins);
  EXPECT_EQ(aim.prediction.popped, 3);
}

TEST(AimPolicyTest, ReleasePointsLieOnTheAimInsideTheScreen) {
  FieldSnapshot s = Field({}, "blue");
  for (float angle : {31.f, 45.f, 90.f, 135.f, 149.f}) {
    Vec2 r = ReleasePointFor(s, angle);
    float aimed = std::atan2(r.y - s.launcher.y, r.x - s.launcher.x) * 180.f / 3.14159265f;
    EXPECT_NEAR(aimed, angle, 1e-3) << angle;
    EXPECT_GT(r.y, -2.4f) << angle;
    EXPECT_LE(r.y, 4.5f + 1e-4f) << angle;
    EXPECT_LT(std::fabs(r.x), 3.95f) << angle;
  }
}

}  // namespace
}  // namespace qv::bot
