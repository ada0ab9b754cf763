// The three HUD boost buttons and the boost shop, pressed as a player presses them in a running level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engagement/AdController.h"
#include "profile/InitScript.h"
#include "shooter/shooter_harness.h"
#include "ui/Toast.h"
#include "ui/menu_harness.h"

namespace qv {
namespace {

using testing::FullRow;
using testing::GameHarness;
using testing::GameHarnessOptions;
using testing::LevelText;
using testing::ShooterGame;

// Presses the HUD boost buttons and the shop's controls by their scene paths in a running level,
// then reads back what happened to the stored counts, the moves, the game state and the launcher
// bubble. Each test describes a profile with Player and hands it to Level, whose constructor
// starts play and waits for a bubble in the launcher. Presses come after that, often followed by a
// few frames before buttons or shops are looked at. The parameterised suite at the end covers the
// refusals: it compares values taken before and after a press that must change nothing.
const std::string kLevel = LevelText(0, {FullRow(1), FullRow(2), FullRow(3)}, 20, 3);
// The shop test compares this with the price label, and the gem tests sit on its edge: 25 gems buy
// the ball, 24 do not.
constexpr int kColourBallPrice = 25;  // data/settings.json

// A player who has played before: the given boosts and gems, no first-start stock or grant on top.
GameHarnessOptions Player(int fiveBalls, int colourBalls, int fireBalls, int gems) {
  // The four amounts are plain ints in the order five balls, colour balls, fire balls, gems, so
  // swapped arguments still compile. Player(0, 0, 0, 25) owns no boosts and 25 gems.
  GameHarnessOptions options = testing::MenuOptions({{"OnTimeSetPower", 1},
                                                     {"FiveBallsBoost", fiveBalls},
                                                     {"ColorBallBoost", colourBalls},
                                                     {"FireBallBoost", fireBalls},
                                                     {"Gems", gems}});
  return options;
}

// Holds the running level and the bubble that was in the launcher when it began. A constructor
// cannot contain gtest's ASSERT macros, so a null ready has to be checked by the test itself.
struct Level {
  explicit Level(GameHarnessOptions options) : shooter(kLevel, options) {
    shooter.Play();
    ready = shooter.WaitForShot();
  }
  GameHarness& game() { return shooter.game(); }
  bool Press(const char* boost) { return testing::Press(game(), std::string("HUD/Boosts/") + boost); }
  // Counts the "click" clips among those Take() hands over. The shop test calls it once before its
  // press and ignores the result, relying on Take() not to hand the same clip over twice.
  int Clicks() {
    int n = 0;
    for (const PlayedClip& p : game().host().recording()->Take()) n += p.clip == "click" ? 1 : 0;
    return n;
  }
  int Stored(const char* key) { return testing::Stored(game(), key); }
  ShooterGame shooter;
  // Not owned, and it does not follow the launcher: after a shot it still names the bubble that
  // was shot, so assign it again from WaitForShot().
  GameObject* ready = nullptr;
};

TEST(BoostButtons, WithNoneLeftTheShopOpensAndPausesAndClosingResumesASecondLater) {
  Level level(Player(0, 0, 0, 100));
  ASSERT_NE(level.ready, nullptr);
  level.Clicks();
  ASSERT_TRUE(level.Press("ColorBall"));
  EXPECT_EQ(level.Clicks(), 2) << "the button's click and the shop's";
  EXPECT_EQ(level.game().state(), GameState::Pause);
  level.game().Frames(2);
  ASSERT_TRUE(testing::Open(level.game(), "BoostShop"));
  EXPECT_EQ(testing::TextAt(level.game(), "Canvas/BoostShop/Content/BoostTitle"), "Colour bomb");
  EXPECT_EQ(testing::TextAt(level.game(), "Canvas/BoostShop/Content/Buy/Price"),
            std::to_string(kColourBallPrice));
  // Two seconds is longer than the one-second resume delay, so a countdown that started before the
  // shop closed would show up here.
  level.game().Seconds(2);
  EXPECT_EQ(level.game().state(), GameState::Pause) << "held while the shop is open";

  ASSERT_TRUE(testing::Press(level.game(), "Canvas/BoostShop/Close"));
  EXPECT_EQ(level.game().state(), GameState::WaitAfterClose);
  // The two waits bracket the delay: 0.9 s is still short of one second, 1.1 s in total is past
  // it.
  level.game().Seconds(0.9);
  EXPECT_EQ(level.game().state(), GameState::WaitAfterClose);
  level.game().Seconds(0.2);
  EXPECT_EQ(level.game().state(), GameState::Playing) << "one second after closing";
  EXPECT_EQ(level.Stored("Gems"), 100);
  // The boost's tag is "Ball", so any other tag shows that closing without buying left the bubble
  // plain.
  EXPECT_NE(level.ready->tag, "Ball");
}

TEST(BoostButtons, ExactlyEnoughGemsBuyAColourBallThatIsUsedAtOnce) {
  Toast::ClearQueue();  // no message of an earlier test
  Level level(Player(0, 0, 0, kColourBallPrice));
  ASSERT_NE(level.ready, nullptr);
  ASSERT_TRUE(level.Press("ColorBall"));
  level.game().Frames(2);
  ASSERT_TRUE(testing::Press(level.game(), "Canvas/BoostShop/Content/Buy"));
  EXPECT_EQ(level.Stored("Gems"), 0);
  EXPECT_EQ(level.Stored("ColorBallBoost"), 0) << "bought one, used it";
  EXPECT_EQ(level.ready->tag, "Ball");
  EXPECT_EQ(level.ready->GetComponent<SpriteRenderer>()->sprite, "ball_colorbomb");
  level.game().Frames(20);
  EXPECT_FALSE(testing::Open(level.game(), "BoostShop"));
  EXPECT_EQ(AdController::instance->rewardedRequests, 0) << "no video that would owe a reward";
  EXPECT_EQ(AdController::instance->showing(), "");
  EXPECT_EQ(testing::TextAt(level.game(), "CanvasToast/Toast/Message"), "Colour bomb bought: aim and shoot");
  // The purchase closes the shop too, so the limit leaves room for the one-second wait before play
  // resumes.
  EXPECT_TRUE(level.game().RunUntilState(GameState::Playing, 1.5));
}

TEST(BoostButtons, TooFewGemsOpenTheGemShopAndSpendNothing) {
  // One gem short, 24 against a price of 25, the largest amount that must still be refused.
  Level level(Player(0, 0, 0, kColourBallPrice - 1));
  ASSERT_TRUE(level.Press("ColorBall"));
  level.game().Frames(2);
  ASSERT_TRUE(testing::Press(level.game(), "Canvas/BoostShop/Content/Buy"));
  level.game().Frames(20);
  EXPECT_TRUE(testing::Open(level.game(), "GemsShop"));
  EXPECT_EQ(level.Stored("Gems"), kColourBallPrice - 1);
  EXPECT_NE(level.ready->tag, "Ball");
}

TEST(BoostButtons, OwnedBoostsAreSpentFromTheStore) {
  Level level(Player(2, 2, 2, 0));
  // Read before the press, so the check is on the five moves added and not on the level's starting
  // limit.
  const float moves = LevelData::LimitAmount();
  ASSERT_TRUE(level.Press("FiveBalls"));
  EXPECT_EQ(LevelData::LimitAmount(), moves + 5);
  EXPECT_EQ(level.Stored("FiveBallsBoost"), 1);
  level.shooter.Shoot({0, 3});  // the next boost waits for a new shot
  // The earlier bubble has left the launcher, so the fire ball checks below need the new one.
  level.ready = level.shooter.WaitForShot();
  ASSERT_NE(level.ready, nullptr);
  ASSERT_TRUE(level.Press("FireBall"));
  EXPECT_EQ(level.Stored("FireBallBoost"), 1);
  EXPECT_TRUE(level.ready->GetComponent<ball>()->fireBall);
  level.game().Frames(2);
  EXPECT_FALSE(level.game().Object("HUD/Boosts/ColorBall").GetComponent<Button>()->interactable)
      << "the buttons rest while a boosted bubble waits";
}

// Unlike the other two boosts, this one leaves the launcher bubble plain, so a second press is
// accepted without a shot in between: 2 - 2 leaves none stored.
TEST(BoostButtons, FiveMoreMovesTwiceBeforeTheNextShotAddTenAndSpendTwo) {
  Level level(Player(2, 0, 0, 0));
  const float moves = LevelData::LimitAmount();
  ASSERT_TRUE(level.Press("FiveBalls"));
  level.game().Frames(1);
  ASSERT_TRUE(level.Press("FiveBalls"));
  EXPECT_EQ(LevelData::LimitAmount(), moves + 10);
  EXPECT_EQ(level.Stored("FiveBallsBoost"), 0);
}

TEST(BoostButtons, AButtonThatCannotBeUsedShowsGreyedUntilItCanAgain) {
  Level level(Player(1, 1, 1, 0));
  auto pressable = [&](const char* boost) {
    return level.game().Object(std::string("HUD/Boosts/") + boost).GetComponent<Button>()->interactable;
  };
  // The buttons' interactable flag is read only after a frame has run, here and after each change
  // below.
  level.game().Frames(1);
  EXPECT_TRUE(pressable("FireBall"));
  ASSERT_TRUE(level.Press("ColorBall"));
  level.game().Frames(1);
  for (const char* boost : {"FiveBalls", "ColorBall", "FireBall"})
    EXPECT_FALSE(pressable(boost)) << boost << ": a boosted bubble waits";
  level.shooter.Shoot({0, 3});
  ASSERT_NE(level.shooter.WaitForShot(), nullptr);
  level.game().RunUntilState(GameState::Playing, 5);
  level.game().Frames(1);
  EXPECT_TRUE(pressable("FireBall")) << "a plain bubble is ready again";
  // Sets the state directly, without playing the level until its moves run out.
  SetCurrentGameState(GameState::GameOver);  // the out-of-moves offer
  level.game().Frames(1);
  EXPECT_FALSE(pressable("FiveBalls"));
}

// Presses that would be paid for and lost: each costs nothing and changes nothing.
struct BadPress {
  // Also becomes the last part of the test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  const char* button;
  // Brings a freshly started level into the state where the press must be refused.
  std::function<void(Level&)> before;
};

class BoostButtonsBadPress : public ::testing::TestWithParam<BadPress> {};

TEST_P(BoostButtonsBadPress, CostsNothingAndChangesNothing) {
  Level level(Player(3, 3, 3, 100));
  ASSERT_NE(level.ready, nullptr);
  GetParam().before(level);
  // Taken after the preparation, so what that spends is not held against the press. In
  // ABoostedBubbleWaits the colour balls have already gone from 3 to 2, and 2 is what must remain.
  const GameState state = level.game().state();
  const float moves = LevelData::LimitAmount();
  const int five = level.Stored("FiveBallsBoost"), colour = level.Stored("ColorBallBoost"),
            fire = level.Stored("FireBallBoost");
  // The result is left unchecked because a refused press is an acceptable outcome; the values
  // below decide.
  level.Press(GetParam().button);
  level.game().Frames(1);
  EXPECT_EQ(level.game().state(), state);
  EXPECT_EQ(LevelData::LimitAmount(), moves);
  EXPECT_EQ(level.Stored("FiveBallsBoost"), five);
  EXPECT_EQ(level.Stored("ColorBallBoost"), colour);
  EXPECT_EQ(level.Stored("FireBallBoost"), fire);
  EXPECT_EQ(level.Stored("Gems"), 100);
  EXPECT_FALSE(testing::Open(level.game(), "BoostShop"));
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, BoostButtonsBadPress,
    ::testing::Values(BadPress{"OutsidePlay", "FiveBalls",
                               [](Level&) { SetCurrentGameState(GameState::WaitForTarget2); }},
                      BadPress{"EmptyLauncher", "FireBall",
                               [](Level& l) {
                                 l.shooter.Shoot({0, 3});
                                 // A failed ASSERT leaves only this lambda; the test body carries
                                 // on after it.
                                 ASSERT_EQ(l.shooter.InCatapult(), nullptr)
                                     << "between the shot and the refill";
                               }},
                      BadPress{"ABoostedBubbleWaits", "FireBall", [](Level& l) { l.Press("ColorBall"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
