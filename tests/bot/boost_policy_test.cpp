#include "bot/boost_policy.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qv::bot {
namespace {

// A snapshot laid out like the game scene at rest (row 0 at y = 5.1, cells of 0.67 x 0.58, odd rows shifted
// by 0.33, the catapult at (0, -4.6)); one letter a cell: . empty, R red, B blue, G green, * an animal.
FieldSnapshot Field(const std::vector<std::string>& rows, ModeGame mode = ModeGame::Vertical) {
  FieldSnapshot s;
  s.mode = mode;
  s.topBorderY = 5.1f + 0.45f;
  s.launcher = {0, -4.6f};
  s.shotTag = "green";
  for (int r = 0; r < static_cast<int>(rows.size()) + 2; ++r)
    for (int c = 0; c < 11; ++c) {
      const Vec2 p{-3.5f + 0.67f * c + (r % 2 ? 0.33f : 0.f), 5.1f - 0.58f * r};
      const char code = r < static_cast<int>(rows.size()) ? rows[r][c] : '.';
      static const std::string kTags[] = {"red", "blue", "green", "centerball"};
      const size_t kind = std::string("RBG*").find(code);
      if (kind != std::string::npos) s.bubbles.push_back({p, kTags[kind]});
      s.cells.push_back({p, kind == std::string::npos});
    }
  s.targetTotal = mode == ModeGame::Animals ? 1 : 6;
  return s;
}

constexpr double kNoOrdinaryShot = -std::numeric_limits<double>::infinity();

TEST(BoostPolicyTest, FiveMoreMovesOnlyForTheLastMoveWithTheTargetOpen) {
  const FieldSnapshot open = Field({"RBRBRBRBRBR"});
  FieldSnapshot met = open;
  met.targetCounter = 6;
  const BoostStock one{1, 0, 0}, none{0, 0, 0};
  EXPECT_TRUE(WantsFiveMoreMoves(open, 1, one));
  EXPECT_FALSE(WantsFiveMoreMoves(open, 2, one));
  EXPECT_FALSE(WantsFiveMoreMoves(open, 1, none));
  EXPECT_FALSE(WantsFiveMoreMoves(met, 1, one));
}

TEST(BoostPolicyTest, ABoostIsSpentOnlyWhenItBeatsTheOrdinaryShotClearly) {
  // Rows of red and blue that a green shot cannot pop: a colour ball or a fire ball can.
  const FieldSnapshot s = Field({"RBRBRBRBRBR", "BRBRBRBRBRB", "RBRBRBRBRBR", "BRBRBRBRBRB"});
  const std::optional<BoostShot> colour = ChooseBoostShot(s, {0, 1, 0}, kNoOrdinaryShot);
  ASSERT_TRUE(colour.has_value());
  EXPECT_EQ(colour->boost, BoostType::ColorBallBoost);
  const std::optional<BoostShot> fire = ChooseBoostShot(s, {0, 0, 1}, kNoOrdinaryShot);
  ASSERT_TRUE(fire.has_value());
  EXPECT_EQ(fire->boost, BoostType::FireBallBoost);
  EXPECT_FALSE(ChooseBoostShot(s, {0, 1, 1}, colour->value + fire->value).has_value())
      << "an ordinary shot as good keeps the boosts";
  EXPECT_FALSE(ChooseBoostShot(s, {3, 0, 0}, kNoOrdinaryShot).has_value()) << "no ball boost owned";
}

TEST(BoostPolicyTest, AFireBallThroughAnimalsBurnsNothing) {
  // Nothing but animals: a fire ball passes them all and frees none, so it is not worth a boost.
  const FieldSnapshot animals = Field({"***********", "***********"}, ModeGame::Animals);
  EXPECT_FALSE(ChooseBoostShot(animals, {0, 0, 1}, 0).has_value());
  // The colour ball spares them too.
  EXPECT_FALSE(ChooseBoostShot(animals, {0, 1, 0}, 0).has_value());
}

}  // namespace
}  // namespace qv::bot
