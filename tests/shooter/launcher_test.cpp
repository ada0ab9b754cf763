// The launcher queue through the real game scene: the refill after a launch, the colour census and the
// catapult refresh, the swap control and the arrows hint.
#include <gtest/gtest.h>

#include "field/ColorBallScript.h"
#include "field/layers.h"
#include "platform/log.h"
#include "shooter/ChangeButton.h"
#include "shooter_harness.h"

namespace qv {
namespace {

using testing::FullRow;
using testing::LevelText;
using testing::ShooterGame;

// Three red bubbles (3) and three blue ones (1), so taking one colour out of the field leaves
// exactly one possible answer.
const std::string kRedAndBlue = LevelText(0, {"3 3 3 1 1 1 0 0 0 0 0"});

// The slots change hands before the bubbles arrive. The next bubble counts as the catapult's while
// it still glides, then a new one fills the second slot, and only at the end of the glide does
// newBall make the first of them launchable.
TEST(Launcher, AfterALaunchTheNextBubbleGlidesInAndANewOneTakesItsPlace) {
  ShooterGame game(kRedAndBlue);
  game.Play();
  GameObject* first = game.WaitForShot();
  ASSERT_NE(first, nullptr);
  GameObject* next = game.InSecond();
  ASSERT_NE(next, nullptr);
  game.Shoot({0.5f, 1.f});

  ASSERT_TRUE(game.game().RunUntil([&] { return game.InCatapult() == next; }, 0.2));
  EXPECT_FALSE(next->GetComponent<ball>()->newBall) << "not launchable while it glides";
  // The slot may be empty for a while or still hold the old bubble, so the wait asks for a bubble
  // that is there and is a different one.
  ASSERT_TRUE(game.game().RunUntil([&] { return game.InSecond() && game.InSecond() != next; }, 0.5));
  GameObject* third = game.InSecond();
  EXPECT_EQ(third->layer, kLauncherLayer);
  EXPECT_EQ(third->parent(), &game.game().Object("Main Camera"));
  EXPECT_EQ(third->position(), game.game().Object("boxSecond").position());
  EXPECT_FALSE(third->GetComponent<ball>()->newBall);

  EXPECT_EQ(game.WaitForShot(0.5), next) << "the glide ends with it ready";
  EXPECT_EQ(next->position(), game.game().Object("boxCatapult").position());
}

TEST(Launcher, TheSecondSlotIsNotRefilledOnceTheMovesAreUsedUp) {
  ShooterGame game(kRedAndBlue);
  game.Play();
  ASSERT_NE(game.WaitForShot(), nullptr);
  GameObject* next = game.InSecond();
  game.Shoot({0.5f, 1.f});
  LevelData::SetLimitAmount(0);  // while the last shot flies the level is not yet lost
  ASSERT_EQ(game.WaitForShot(), next);
  // The test above gives the refill half a second at most, so an empty slot after this wait means
  // it was withheld, not late.
  game.game().Seconds(0.5);
  EXPECT_EQ(game.InSecond(), nullptr);
  EXPECT_EQ(game.game().state(), GameState::Playing);
}

TEST(Launcher, TheCatapultBubbleTakesAColourStillInTheField) {
  ShooterGame game(kRedAndBlue);
  game.Play();
  GameObject* waiting = game.WaitForShot();
  ASSERT_NE(waiting, nullptr);
  // Starting from a known colour makes the later change to blue certain; a bubble that happened to
  // be blue already would show nothing.
  waiting->GetComponent<ColorBallScript>()->SetColor(BallColor::red);
  game.game().Frames(2);
  ASSERT_EQ(waiting->tag, "red") << "red is still in the field";

  for (GameObject* bubble : game.game().FieldBubbles())
    if (bubble->tag == "red") bubble->GetComponent<ball>()->SetDestroyed(true);  // the reds pop
  game.game().Frames(2);
  EXPECT_EQ(waiting->tag, "blue") << "by the end of the next frame";
  // Tag and sprite have to change together, since the tag is what the game matches and the sprite
  // is what the player sees.
  EXPECT_EQ(waiting->GetComponent<SpriteRenderer>()->sprite, "ball_blue");
}

// Green is missing from the field, so an ordinary bubble would be recoloured here. The changed tag
// is what must keep the refresh away from it.
TEST(Launcher, ABoostedCatapultBubbleKeepsItsLookAndBlocksTheSwap) {
  ShooterGame game(kRedAndBlue);
  game.Play();
  GameObject* waiting = game.WaitForShot();
  ASSERT_NE(waiting, nullptr);
  waiting->GetComponent<ColorBallScript>()->SetColor(BallColor::green);  // no longer in the field
  waiting->tag = "Ball";                                                 // what a boost does
  waiting->GetComponent<SpriteRenderer>()->sprite = "ball_fire";
  game.game().Frames(2);
  EXPECT_EQ(waiting->tag, "Ball");
  EXPECT_EQ(waiting->GetComponent<SpriteRenderer>()->sprite, "ball_fire");
  // The swap flag is up before the press, so the refusal that follows has to come from the boosted
  // bubble and not from this flag.
  EXPECT_TRUE(ChangeButton::goChange);
  GameObject* next = game.InSecond();
  game.Press(game.game().Object("Change").position());
  game.game().Seconds(0.4);
  EXPECT_EQ(game.InCatapult(), waiting);
  EXPECT_EQ(game.InSecond(), next);
}

// Of the eight bubbles, the first gives red, the 7 adds no colour, the third is retagged, the
// fourth repeats red, the fifth is burst, the sixth gives green, the seventh is retagged and the
// eighth gives violet.
TEST(Launcher, TheCensusListsEachFieldColourOnceInFieldOrder) {
  ShooterGame game(LevelText(1, {"3 7 1 3 5 2 4 4 0 0 0"}));
  std::vector<GameObject*> field = game.game().FieldBubbles();
  ASSERT_EQ(field.size(), 8u);
  field[2]->tag = "black_hole";                        // not a colour name: passed over
  field[4]->GetComponent<ball>()->SetDestroyed(true);  // burst: no longer in the field
  field[6]->tag = "empty";
  game.game().controller().GetColorsInGame();
  // The keys run on without gaps: bubbles that are passed over use up no number.
  const std::map<int32_t, BallColor> expected{
      {0, BallColor::red}, {1, BallColor::green}, {2, BallColor::violet}};
  EXPECT_EQ(mainscript::colorsDict, expected);
}

TEST(Launcher, ANewBubbleTakesALevelColourWhenTheFieldHasNone) {
  ShooterGame game(LevelText(0, {"3 3 3 3 3 3 0 0 0 0 0"}));
  game.Play();
  ASSERT_NE(game.WaitForShot(), nullptr);
  // With this tag on the whole field, no bubble there offers a colour to choose from.
  for (GameObject* bubble : game.game().FieldBubbles()) bubble->tag = "light";
  // Blue is deliberately wrong for this level. A new bubble coloured from the old census would
  // come out blue, one coloured from the level's own list red.
  mainscript::colorsDict = {{0, BallColor::blue}};  // the last census still knew a colour
  GameObject* made = game.game().controller().createFirstBall(Vec3(0, -5));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->tag, "red") << "the level's only colour";
}

// The before step runs once the catapult bubble is ready and sets up the condition under test;
// swaps says whether the press should then exchange the two.
struct SwapCase {
  const char* name;
  std::function<void(ShooterGame&)> before;
  bool swaps;
};

class Swap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(Swap, ExchangesTheTwoBubblesOnlyWhenItMay) {
  ShooterGame game(kRedAndBlue);
  game.Play();
  GameObject* current = game.WaitForShot();
  ASSERT_NE(current, nullptr);
  GetParam().before(game);
  // Read after the before step, which may have emptied the slot. In that case next is null, and
  // the check below then asks that the slot is still empty.
  GameObject* next = game.InSecond();
  LogCapture log;
  game.Press(game.game().Object("Change").position());
  game.Release(game.game().Object("Change").position());
  game.game().Seconds(0.4);
  if (GetParam().swaps) {
    EXPECT_TRUE(log.Contains("Change in Button Scripts."));
    EXPECT_EQ(game.InCatapult(), next);
    EXPECT_EQ(game.InSecond(), current);
    EXPECT_EQ(next->position(), game.game().Object("boxCatapult").position());
    EXPECT_EQ(current->position(), game.game().Object("boxSecond").position());
    // Being launchable goes with the catapult, not with the bubble: the one swapped in gains
    // newBall and the one swapped out loses it.
    EXPECT_TRUE(next->GetComponent<ball>()->newBall);
    EXPECT_FALSE(current->GetComponent<ball>()->newBall);
  } else {
    EXPECT_EQ(game.InCatapult(), current);
    EXPECT_EQ(game.InSecond(), next);
    // The second bubble's position is not checked here, because in the empty slot case there is
    // none.
    EXPECT_EQ(current->position(), game.game().Object("boxCatapult").position());
  }
  // Checked for refused presses too: a flag left up by either path would keep the launcher
  // waiting.
  EXPECT_FALSE(Grid::waitForAnim) << "the launcher is free again";
  EXPECT_FALSE(current->GetComponent<ball>()->launched) << "a press on the control is no shot";
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, Swap,
    ::testing::Values(SwapCase{"Playing", [](ShooterGame&) {}, true},
                      SwapCase{"Pause", [](ShooterGame&) { SetCurrentGameState(GameState::Pause); }, false},
                      SwapCase{"EmptySecondSlot",
                               [](ShooterGame& g) {
                                 g.game().scene().Destroy(g.InSecond());
                                 LevelData::SetLimitAmount(0);                    // so it stays empty
                                 g.game().controller().newBall = g.InCatapult();  // and the level goes on
                                 // Runs a frame with the new settings before the test reads the
                                 // second slot and presses the control.
                                 g.game().Frames(1);
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// A press on the next bubble swaps it in as the swap control does, unless the player has switched that
// help off; a press beside it does nothing.
TEST(Launcher, APressOnTheNextBubbleSwapsItIn) {
  // The offsets place the press just off the bubble's centre, or well to its side. The last case
  // presses the exact centre, so only the setting can be what stops the swap.
  struct Case {
    const char* what;
    bool helpOn;
    Vec2 offset;  // from the next bubble's centre
    bool swaps;
  } cases[] = {{"on the bubble", true, {0.1f, -0.1f}, true},
               {"beside it", true, {0.5f, 0.3f}, false},
               {"with the help off", false, {0, 0}, false}};
  for (const Case& c : cases) {
    ShooterGame game(kRedAndBlue);
    // Set before play starts, on this case's own game.
    if (!c.helpOn) game.game().host().prefs().SetInt("SwapByClick", 0);
    game.Play();
    GameObject* current = game.WaitForShot();
    ASSERT_NE(current, nullptr) << c.what;
    GameObject* next = game.InSecond();
    ASSERT_NE(next, nullptr) << c.what;
    const Vec2 at = next->position() + c.offset;
    game.Press(at);
    game.Release(at);
    game.game().Seconds(0.4);
    EXPECT_EQ(game.InCatapult(), c.swaps ? next : current) << c.what;
    EXPECT_EQ(game.InSecond(), c.swaps ? current : next) << c.what;
    EXPECT_FALSE(current->GetComponent<ball>()->launched) << c.what << ": a press down there is no shot";
    // A level of this kind starts with 20 moves, so 20 here means neither a swap nor a refused
    // press has cost one.
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 20.f) << c.what;
  }
}

// Looks one second before the thirty and one second after (29, then 31), which leaves room for the
// frames around the start of play.
TEST(Launcher, TheArrowsHintShowsAfterThirtySecondsOfPlay) {
  ShooterGame game(kRedAndBlue);
  GameObject& arrows = game.game().Object("arrows");
  game.Play();
  EXPECT_FALSE(arrows.activeSelf());
  game.game().Seconds(29);
  EXPECT_FALSE(arrows.activeSelf());
  game.game().Seconds(2);
  EXPECT_TRUE(arrows.activeSelf());
}

}  // namespace
}  // namespace qv
