// What the boosts and the special bubbles do to the field: the colour ball's blast, the fire ball's burn, the
// light bubble's row blast and the cloud bubble's change of colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/ColorBallScript.h"
#include "field/layers.h"
#include "matching/matching_scene.h"
#include "shooter/shooter_harness.h"

namespace qv {
namespace {

using testing::CellCentre;
using testing::FullRow;
using testing::LevelText;
using testing::MatchingScene;
using testing::ShooterGame;

// Checks the effects of boosts and special bubbles in two settings. MatchingScene tests place a
// few bubbles by hand and call the ball's methods directly, which isolates one rule at exact
// distances. ShooterGame tests load a level, wait for a launcher bubble, shoot it and run the game
// until the effect shows. Bubbles can vanish while a test still looks at them, so those that may
// go are held through Ref or BallList and tested before use. The score is shared static state, so
// tests compare the difference from a value read just before the action.
struct Placed {
  std::string tag;
  Vec2 at;
};

// One arrangement around a colour ball and what its blast must yield.
struct BlastCase {
  const char* name;
  std::vector<Placed> around;  // the colour ball rests at (0, 0)
  int popped;                  // the colour ball included
  // The expected sums grow by 20 with each further bubble: two pops give 20 + 40 = 60, six give 20
  // + 40 + 60 + 80 + 100 + 120 = 420.
  int points;
};

class ColourBallBlast : public ::testing::TestWithParam<BlastCase> {};

// The near neighbours lie about 0.67 away, for instance (0.33, 0.58), and the far red lies 2 away.
// In FiveNeighbours that makes five reds and the ball itself, 6 pops, with the sixth red left.
TEST_P(ColourBallBlast, PopsWhatLiesWithinAUnitButWhatBoostsSpare) {
  const BlastCase& c = GetParam();
  MatchingScene field;
  GameObject& colourBall = field.Bubble("Ball", {0, 0});
  BallList all{&colourBall};
  for (const Placed& p : c.around) all.emplace_back(&field.Bubble(p.tag, p.at));
  // Starting from 2 tells a raise by one, which gives 3, from a combo that is reset or set to 1.
  field.controller->SetComboCount(2);
  const int scoreBefore = mainscript::Score;

  colourBall.GetComponent<ball>()->DestroyAround();
  EXPECT_EQ(field.controller->ComboCount(), 3) << "the blast raises the combo by one";
  // The wait grows with the number of expected pops, with two frames to spare: 8 frames for 6
  // pops.
  field.Frames(c.popped + 2);
  EXPECT_EQ(MatchingScene::CountPopped(all), c.popped);
  EXPECT_EQ(mainscript::Score - scoreBefore, c.points);
  for (const Ref<GameObject>& b : all) {
    // Reds are skipped because one of them may rightly stay or pop by its distance; the count
    // above covers them.
    if (b && b->tag != "Ball" && b->tag != "red") {
      EXPECT_FALSE(MatchingScene::Popped(b)) << b->tag << " spared";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boosts, ColourBallBlast,
                         ::testing::Values(BlastCase{"FiveNeighbours",
                                                     {{"red", {0.67f, 0}},
                                                      {"red", {-0.67f, 0}},
                                                      {"red", {0.33f, 0.58f}},
                                                      {"red", {-0.33f, 0.58f}},
                                                      {"red", {0.33f, -0.58f}},
                                                      {"red", {2.f, 0}}},  // beyond the unit: stays
                                                     6,
                                                     420},
                                           BlastCase{"AnAnimalTheCentreAndAMarkerAreSpared",
                                                     {{"red", {0.67f, 0}},
                                                      {"centerball", {-0.67f, 0}},
                                                      {"animal_chick", {0.33f, 0.58f}},
                                                      {"empty", {-0.33f, 0.58f}}},
                                                     2,
                                                     60}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fire ball in flight touching a resting bubble of each kind.
struct BurnCase {
  const char* tag;
  // A fire ball starts with ten contacts, so 10 means that the touch cost nothing and 9 that it
  // burnt one bubble.
  int contactsLeft;
  bool burnt;
};

class FireBallContact : public ::testing::TestWithParam<BurnCase> {};

// The flags are set by hand and the contact is reported by a direct call, so the ball never has to
// travel the three units to the other bubble.
TEST_P(FireBallContact, SpendsAContactOnlyOnWhatItBurns) {
  MatchingScene field;
  GameObject& fire = field.Bubble("Ball", {0, -3});
  ball& record = *fire.GetComponent<ball>();
  record.fireBall = true;
  record.setTarget = true;
  GameObject& other = field.Bubble(GetParam().tag, {0, 0});
  record.OnContactWith(other);
  EXPECT_EQ(record.fireBallLimit, GetParam().contactsLeft);
  EXPECT_EQ(MatchingScene::Popped(&other), GetParam().burnt);
  EXPECT_TRUE(record.setTarget) << "it flies on";
}

INSTANTIATE_TEST_SUITE_P(Boosts, FireBallContact,
                         ::testing::Values(BurnCase{"red", 9, true}, BurnCase{"centerball", 10, false},
                                           BurnCase{"animal_bunny", 10, false}, BurnCase{"empty", 10, false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(FireBall, BurnsNineOfADeepFieldAndPopsOnTheTenthContact) {
  // Sixteen rows of one colour give the ball more than ten bubbles to meet on its way up.
  std::vector<std::string> rows(16, FullRow(3));
  ShooterGame game(LevelText(0, rows, 20, 1));
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  ball& record = *shot->GetComponent<ball>();
  record.SetBoost(BoostType::FireBallBoost);
  const std::vector<GameObject*> field = game.game().FieldBubbles();
  // Taken before the shot and held by reference, so bubbles burnt on the way can still be counted
  // afterwards.
  BallList before(field.begin(), field.end());
  const int scoreBefore = mainscript::Score;

  // Aiming at the ball's own x sends it straight up.
  game.Shoot({shot->position().x, 3.f});
  Ref<GameObject> watched(shot);
  // Stops as soon as the ball counts as destroyed. A burst ball stays in the scene for about a
  // second, so record can still be read below.
  ASSERT_TRUE(
      game.game().RunUntil([&] { return !watched || watched->GetComponent<ball>()->Destroyed(); }, 3));
  // Ten contacts are used up although nine bubbles burn: the last one bursts the ball itself.
  EXPECT_EQ(record.fireBallLimit, 0);
  int burnt = 0;
  for (const Ref<GameObject>& b : before) burnt += (b.get() != shot && MatchingScene::Popped(b)) ? 1 : 0;
  EXPECT_EQ(burnt, 9) << "nine burnt; the tenth it touched stays";
  game.game().Seconds(0.5);
  // Each removal counts alone at 20 points, so the total is 200 and not the growing sum of a group
  // of ten.
  EXPECT_EQ(mainscript::Score - scoreBefore, 10 * 20) << "nine single removals and its own pop";
}

// The burst fire ball stays in the scene for the second its pop takes; the release in that second is the next
// bubble's shot, and the burst one is not sent flying again.
TEST(FireBall, TheReleaseRightAfterItBurstAtTheTopShootsTheNextBubbleAndNotTheBurstOne) {
  ShooterGame game(LevelText(0, {FullRow(1), FullRow(2)}, 20, 2));
  game.Play();
  GameObject* fire = game.WaitForShot();
  ASSERT_NE(fire, nullptr);
  fire->GetComponent<ball>()->SetBoost(BoostType::FireBallBoost);
  game.Shoot({fire->position().x, 3.f});
  Ref<GameObject> burst(fire);
  ASSERT_TRUE(game.game().RunUntil([&] { return !burst || burst->GetComponent<ball>()->Destroyed(); }, 3));
  // The limit stays below the second that the burst ball needs to disappear, so both bubbles exist
  // when the next release comes.
  GameObject* next = game.WaitForShot(0.9);
  ASSERT_NE(next, nullptr) << "the next bubble is ready before the burst one is gone";
  ASSERT_TRUE(burst) << "the burst fire ball is still on its way out";

  game.Shoot({next->position().x + 0.5f, 3.f});
  EXPECT_TRUE(next->GetComponent<ball>()->launched) << "the first release shoots";
  EXPECT_EQ(game.game().controller().newBall2.get(), next);
  // The burst ball may run out its second during the shot; then there is nothing left to check.
  if (burst) {
    EXPECT_FALSE(burst->GetComponent<ball>()->launched) << "the burst fire ball took the release too";
  }
}

TEST(ColourBall, ItsBlastIsNoMissForTheTurnThatFollows) {
  ShooterGame game(LevelText(0, {FullRow(1), FullRow(2), FullRow(3)}, 20, 3));
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  shot->GetComponent<ball>()->SetBoost(BoostType::ColorBallBoost);
  // Fetched after SetBoost, which adds this child, and before the shot, since the ball may be gone
  // by the time the sparks are checked.
  Ref<GameObject> sparks(shot->FindChild("Rainbow"));
  game.Shoot({shot->position().x, 3.f});
  // Waits for the check for floating bubbles that follows the blast, the point at which a miss
  // would have shown in the combo and in dropDownTime.
  ASSERT_TRUE(game.game().RunUntil([&] { return game.game().controller().floatingChecksRunning > 0; }, 3));
  EXPECT_EQ(game.game().controller().ComboCount(), 1) << "the blast's combo stays";
  EXPECT_EQ(game.game().controller().dropDownTime, 0.f) << "no miss: the field is not lowered for it";
  EXPECT_TRUE(!sparks || !sparks->activeSelf()) << "the sparks go when the ball bursts";
}

TEST(SetBoost, GivesTheLauncherBubbleTheBoostsLookAndEffect) {
  ShooterGame game(LevelText(0, {FullRow(1)}));
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  ball& record = *shot->GetComponent<ball>();
  record.SetBoost(BoostType::FiveBallsBoost);
  EXPECT_NE(shot->tag, "Ball") << "five more moves are no look";

  record.SetBoost(BoostType::ColorBallBoost);
  EXPECT_EQ(shot->tag, "Ball");
  EXPECT_EQ(shot->GetComponent<SpriteRenderer>()->sprite, "ball_colorbomb");
  EXPECT_NE(shot->FindChild("Rainbow"), nullptr);
  EXPECT_FALSE(record.fireBall);

  // The fire ball is tried on the second bubble, because the first already carries the colour
  // ball's tag, sprite and child.
  GameObject* other = game.InSecond();
  ASSERT_NE(other, nullptr);
  ball& fire = *other->GetComponent<ball>();
  fire.SetBoost(BoostType::FireBallBoost);
  EXPECT_EQ(other->GetComponent<SpriteRenderer>()->sprite, "ball_fire");
  EXPECT_EQ(other->GetComponent<SpriteRenderer>()->sortingOrder, 10);
  EXPECT_NE(other->FindChild("Fireball"), nullptr);
  EXPECT_FALSE(other->GetComponent<CircleCollider>()->enabled());
  EXPECT_TRUE(fire.fireBall);
  // Fatal on a wrong size, since the next line indexes the first element.
  ASSERT_EQ(fire.fireballArray.size(), 1u);
  EXPECT_EQ(fire.fireballArray[0].get(), other);
}

TEST(LightBubble, ASettledShotBesideItBurstsBothAndItsRowFallsIntoThePots) {
  // Column 5 of the top row holds the light; the shot snaps under it with at most one of its colour beside
  // it, so nothing pops.
  ShooterGame game(LevelText(0, {"1 1 1 1 3 8 3 1 1 1 1"}, 20, 2));
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  BallList topRow;
  // Picks the top row by height, with a small tolerance for float positions. The list is built
  // before the shot, so the shot bubble is not in it.
  for (GameObject* b : game.game().FieldBubbles())
    if (std::abs(b->position().y - CellCentre(0, 0).y) < 0.01f && b->tag != "light") topRow.emplace_back(b);
  ASSERT_EQ(topRow.size(), 10u);
  const int scoreBefore = mainscript::Score;

  game.Shoot({CellCentre(0, 5).x, 3.f});
  ASSERT_TRUE(game.game().RunUntil([&] { return game.game().controller().ComboCount() == 1; }, 3))
      << "the row blast raises the combo";
  for (const Ref<GameObject>& b : topRow) {
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->GetComponent<ball>()->falling) << "every bubble of the light's row falls";
  }
  // A lower bound, so other points scored by the time the combo is seen do not fail the test.
  EXPECT_GE(mainscript::Score - scoreBefore, 40) << "the light and the shot, 20 each";
  // Read again here so that the blast's points stay out of the pots' share: ten bubbles at 10 or
  // more each make at least 100.
  const int afterBlast = mainscript::Score;
  ASSERT_TRUE(game.game().RunUntil([&] { return MatchingScene::CountPopped(topRow) == 10; }, 6))
      << "all of them reach the pots";
  EXPECT_GE(mainscript::Score - afterBlast, 10 * 10) << "the pots pay for every one";
}

TEST(CloudBubble, TakesAFieldColourWhenABubbleBesideItPops) {
  MatchingScene field;
  GameObject& shot = field.Bubble("red", {0, 0});
  // The shot and two more reds make a group of three, enough to pop. They stand at 0, 0.67 and
  // 1.34, so the cloud at 2.01 touches only the last.
  field.Row("red", {0.67f, 0}, 2);
  GameObject& cloud = field.Bubble("cloud", {2.01f, 0});  // beside the last red, far from the shot
  cloud.AddComponent<ColorBallScript>().sprites = {"ball_green", "ball_cloud"};
  field.Bubble("green", {0, 3});  // the one colour left once the reds pop

  shot.GetComponent<ball>()->checkNearestColor();
  EXPECT_EQ(cloud.tag, "cloud") << "too far from the shot to change at once";
  // The pops spread along the group over several frames, and the cloud changes once its red
  // neighbour goes.
  field.Frames(15);
  EXPECT_EQ(cloud.tag, "green");
  EXPECT_EQ(cloud.GetComponent<SpriteRenderer>()->sprite, "ball_green");
}

// A single red makes no group, so nothing pops and the cloud reacts to the settling alone. No
// frame runs before the check, so the change must happen within the call. Red and yellow are both
// on the field, so either is a valid result.
TEST(CloudBubble, TakesAFieldColourWhenAShotSettlesBesideIt) {
  MatchingScene field;
  GameObject& shot = field.Bubble("red", {0, 0});
  GameObject& cloud = field.Bubble("cloud", {0.67f, 0});
  cloud.AddComponent<ColorBallScript>().sprites = {"ball_red", "ball_yellow", "ball_cloud"};
  field.Bubble("yellow", {0, 3});
  shot.GetComponent<ball>()->checkNearestColor();
  EXPECT_TRUE(cloud.tag == "yellow" || cloud.tag == "red") << cloud.tag;
  EXPECT_NE(cloud.tag, "cloud");
}

}  // namespace
}  // namespace qv
