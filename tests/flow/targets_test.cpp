// Targets through the real game scene: top-row stars, the animal catch, the Rounded centre and the settle
// sequence. Pops and pots come with the matching work: the tests make the stars and hand the animals to the
// catch themselves, as a pop and a pot would.
#include <gtest/gtest.h>

#include "flow/CounterFlight.h"
#include "flow/FreedAnimal.h"
#include "flow/SmoothMove.h"
#include "game_harness.h"
#include "platform/ui/text.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

// The label follows the counter only when a frame runs, so step one before reading it after a
// change.
std::string TargetLabel(GameHarness& game) {
  return game.Object("HUD/TopBar/TargetWell/Target").GetComponent<Text>()->text;
}

// A failed ASSERT leaves only this helper, not the test that called it. The closing frame lets the
// controller and the HUD see Playing before the test looks at them.
void BeginPlay(GameHarness& game) {
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 5));
  GamePlay::Instance->SetGameStatus(GameState::Playing);
  game.Frames(1);
}

// The list is a snapshot in child order, so indices stay put while bubbles are caught or marked
// destroyed. The pointers are not guarded; take a Ref before running past an object's removal.
std::vector<GameObject*> Tagged(GameHarness& game, const char* tag) {
  std::vector<GameObject*> out;
  for (GameObject* b : game.FieldBubbles())
    if (b->tag == tag) out.push_back(b);
  return out;
}

// The top row has four zeros, so the counter starts at 4 and two stars bring it to the six that a
// Vertical level needs.
TEST(TopTarget, EmptyTopPlacesCountAtTheStartAndTwoMoreStarsWin) {
  GameHarness game(LevelText(0, {"0 1 0 1 0 1 0 1 1 1 1", "2 2 2 2 2 2 2 2 2 2 2"}));
  BeginPlay(game);
  EXPECT_EQ(game.controller().TargetCounter1(), 4);
  EXPECT_EQ(TargetLabel(game), "4/6");

  // Two top-row bubbles pop: each makes a star at its place, which flies to the HUD counter.
  std::vector<GameObject*> top = Tagged(game, "blue");
  GameObject* star = nullptr;
  for (int i = 0; i < 2; ++i) {
    star = game.scene().InstantiateResource("Prefabs/TargetStar", top[i]->position());
    game.Frames(1);
  }
  EXPECT_EQ(game.controller().TargetCounter1(), 6);
  SmoothMove* flight = star->GetComponent<SmoothMove>();
  ASSERT_TRUE(flight->flying());
  EXPECT_EQ(star->parent(), &game.Object("-Meshes"));
  // The counter reached six in the previous frame; this one gives the win check its turn.
  game.Frames(1);
  EXPECT_EQ(game.state(), GameState::Win);
  // The star ends on the target counter and is removed once its curves are run through (1 / speed seconds).
  const Vec2 goal = flight->targetPos.xy();
  // The Ref turns empty when the star is removed, while the plain pointer would dangle. The goal
  // is copied out above for the same reason.
  Ref<GameObject> flying(star);
  game.Seconds(1.2);
  ASSERT_TRUE(flying);
  EXPECT_NEAR(Distance(flying->position(), goal), 0, 0.01f);
  game.Seconds(1.4);
  EXPECT_FALSE(flying);
}

// More stars than the goal (five free places at the start, four more from one pop) show the goal reached.
TEST(TopTarget, NineFreedPlacesShowSixOfSix) {
  GameHarness game(LevelText(0, {"0 0 0 0 0 1 1 1 1 1 1"}));
  EXPECT_EQ(game.controller().TargetCounter1(), 5);
  std::vector<GameObject*> top = Tagged(game, "blue");
  for (int i = 0; i < 4; ++i) game.scene().InstantiateResource("Prefabs/TargetStar", top[i]->position());
  game.Frames(1);
  EXPECT_EQ(game.controller().TargetCounter1(), 9);
  EXPECT_EQ(TargetLabel(game), "6/6");
}


// Catching the first animal twice and the second once must give 2 of 3, so a catch has to remember
// the animals it has already counted.
TEST(AnimalTarget, EachCaughtAnimalCountsOnceAndTheLastWinsOncePlayResumes) {
  GameHarness game(LevelText(1, {"1 7 1 7 1 7 1 0 0 0 0", "2 2 2 2 2 2 2 0 0 0 0"}));
  BeginPlay(game);
  std::vector<GameObject*> animals = Tagged(game, "centerball");
  ASSERT_EQ(animals.size(), 3u);
  CatchFreedAnimal(*animals[0]);
  CatchFreedAnimal(*animals[0]);  // it bounced on a second pot
  CatchFreedAnimal(*animals[1]);
  game.Frames(1);
  EXPECT_EQ(TargetLabel(game), "2/3");
  EXPECT_EQ(game.state(), GameState::Playing);
  Ref<GameObject> caught(animals[0]);
  game.Seconds(1.8);
  EXPECT_TRUE(caught) << "removed 1.9 s after the catch";
  game.Seconds(0.2);
  EXPECT_FALSE(caught);

  // The last animal falls while a settle sequence holds the state in WaitForTarget2.
  game.controller().CheckFreeChicken();
  game.Frames(2);
  ASSERT_EQ(game.state(), GameState::WaitForTarget2);
  CatchFreedAnimal(*animals[2]);
  // About 2.5 s into the settle sequence the state is still held, although all three animals are
  // counted. The next 0.6 s passes its end at about three seconds, where Playing returns and the
  // win check can act.
  game.Seconds(2.5);
  EXPECT_EQ(game.state(), GameState::WaitForTarget2) << "the win waits for Playing";
  game.Seconds(0.6);
  EXPECT_EQ(game.state(), GameState::Win);
}

// A freed animal can slip past every pot (between two, or let through after a spider held it up): once it
// has fallen out of the field it counts all the same, or the level could no longer be won.
TEST(AnimalTarget, OneThatSlipsPastThePotsCountsOnceItHasFallenOut) {
  GameHarness game(LevelText(1, {"1 7 1 7 1 0 0 0 0 0 0", "2 2 2 2 2 0 0 0 0 0 0"}));
  BeginPlay(game);
  std::vector<GameObject*> animals = Tagged(game, "centerball");
  ASSERT_EQ(animals.size(), 2u);
  Ref<GameObject> lost(animals[0]);
  animals[0]->GetComponent<ball>()->StartFall();
  animals[0]->SetPosition({4.4f, bouncer::kLostHeight - 0.5f});
  game.Frames(2);
  EXPECT_FALSE(lost) << "removed once out of the field";
  EXPECT_EQ(TargetLabel(game), "1/2");
  EXPECT_EQ(game.state(), GameState::Playing);
}

TEST(AnimalTarget, OnlyAnimalsAreCaught) {
  GameHarness game(LevelText(1, {"1 7 0 0 0 0 0 0 0 0 0"}));
  BeginPlay(game);
  CatchFreedAnimal(*Tagged(game, "blue")[0]);
  EXPECT_EQ(game.controller().TargetCounter1(), 0);
}

// SetDestroyed only marks a bubble, and the settle check treats a marked one as gone. With one of
// the two blue bubbles marked, the other still hangs and the centre stays; with both marked, the
// centre is counted and sent flying.
TEST(RoundedTarget, TheCentreGoesFreeOnlyWhenNothingElseHangs) {
  GameHarness game(LevelText(2, {"0 0 0 0 1 7 1 0 0 0 0"}));
  BeginPlay(game);
  std::vector<GameObject*> others = Tagged(game, "blue");
  ASSERT_EQ(others.size(), 2u);
  others[0]->GetComponent<ball>()->SetDestroyed(true);
  game.controller().CheckFreeChicken();
  game.Frames(2);
  EXPECT_EQ(game.state(), GameState::WaitForTarget2);
  game.Seconds(3.1);
  EXPECT_EQ(game.state(), GameState::Playing) << "one bubble still hangs: play goes on";
  EXPECT_EQ(game.controller().TargetCounter1(), 0);

  others[1]->GetComponent<ball>()->SetDestroyed(true);
  game.controller().CheckFreeChicken();
  // This stops close after the sequence's end so that the centre, which lives only 0.6 s in
  // flight, can still be found by its tag.
  game.Seconds(3.05);
  EXPECT_EQ(game.controller().TargetCounter1(), 1);
  GameObject* centre = game.scene().FindWithTag("centerball");
  ASSERT_NE(centre, nullptr);
  ASSERT_NE(centre->GetComponent<CounterFlight>(), nullptr);
  game.Frames(1);
  EXPECT_EQ(game.state(), GameState::Win);
  Ref<GameObject> flying(centre);
  game.Seconds(0.7);
  EXPECT_FALSE(flying) << "the centre is gone 0.6 s into its flight";
}

TEST(RoundedTarget, APopOutsidePlayStartsNoSettleSequence) {
  GameHarness game(LevelText(2, {"0 0 0 0 1 7 1 0 0 0 0"}));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 5));
  game.controller().CheckFreeChicken();
  game.Frames(2);
  EXPECT_EQ(game.state(), GameState::PreTutorial);
}

// The sequence normally ends by setting Playing after about three seconds. Waiting 3.2 s goes past
// that point, so a GameOver set in between must survive it.
TEST(SettleSequence, DoesNotBringALostLevelBack) {
  GameHarness game(LevelText(1, {"1 7 1 0 0 0 0 0 0 0 0"}));
  BeginPlay(game);
  game.controller().CheckFreeChicken();
  game.Frames(2);
  GamePlay::Instance->SetGameStatus(GameState::GameOver);
  game.Seconds(3.2);
  EXPECT_EQ(game.state(), GameState::GameOver);
}

TEST(CounterFlight, ReachesTheCounterTurningClockwise) {
  Scene scene;
  FrameLoop loop(scene);
  GameObject* centre = nullptr;
  scene.Build([&] {
    centre = &scene.CreateObject("centre");
    centre->SetPosition({0, 1});
  });
  // The id outlives the object, so IsAlive can be asked after the centre has been removed.
  const ObjectId id = centre->id();
  SendToCounter(*centre);
  loop.RunFrame(0.02f);
  EXPECT_LT(centre->localRotation(), 0) << "clockwise as the player sees it";
  // With the first frame this makes 25 frames, or 0.5 s: the centre is at the counter but still
  // alive. Six more reach 0.62 s, past the 0.6 s at which it is removed.
  for (int i = 0; i < 24; ++i) loop.RunFrame(0.02f);
  ASSERT_TRUE(scene.IsAlive(id));
  EXPECT_NEAR(centre->position().x, CounterFlight::kTargetX, 0.05f);
  EXPECT_NEAR(centre->position().y, CounterFlight::kTargetY, 0.05f);
  for (int i = 0; i < 6; ++i) loop.RunFrame(0.02f);
  EXPECT_FALSE(scene.IsAlive(id));
}

}  // namespace
}  // namespace qv
