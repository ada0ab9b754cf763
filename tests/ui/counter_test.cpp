// The HUD counters of the game scene: what each label shows, the boost count text and the low-moves warning.
#include "ui/Counter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game_harness.h"
#include "platform/ui/text.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::GameHarnessOptions;
using testing::LevelText;

// Searches depth first, the root included, and takes the first object that has both the name and a
// Counter; an object that shares the name but has no Counter is passed over and its children are
// still searched.
GameObject* FindLabel(GameObject& root, std::string_view name) {
  if (root.name == name && root.GetComponent<Counter>()) return &root;
  for (GameObject* child : root.children())
    if (GameObject* found = FindLabel(*child, name)) return found;
  return nullptr;
}

// A missing label is recorded as a failure and read as an empty string, so the test goes on to its
// other labels instead of dereferencing null.
std::string Shown(GameHarness& game, std::string_view name) {
  GameObject* label = FindLabel(game.Object("HUD"), name);
  EXPECT_NE(label, nullptr) << "no HUD label " << name;
  return label ? label->GetComponent<Text>()->text : std::string();
}

// Counts over the whole recording of this harness, so a later count includes the earlier alerts.
int Alerts(GameHarness& game) {
  const auto& played = game.host().recording()->played();
  return static_cast<int>(
      std::count_if(played.begin(), played.end(), [](const PlayedClip& p) { return p.clip == "alert"; }));
}

TEST(Counter, GetPlusInvitesToBuyWhenNoneAreLeft) {
  EXPECT_EQ(Counter::GetPlus(0), "+");
  EXPECT_EQ(Counter::GetPlus(-1), "+");
  EXPECT_EQ(Counter::GetPlus(3), "3");
  EXPECT_EQ(Counter::FormatNumber(12), "12");
  EXPECT_EQ(Counter::FormatNumber(12.5f), "12.5");
}

TEST(Counter, EachLabelShowsWhatItsNameSays) {
  GameHarnessOptions options;
  options.level = 4;
  // Seven lives are stored on purpose: the label is expected to stop at 5.
  options.prefs = {{"Lauched", 1},        {"OnTimeSetPower", 1}, {"Lifes", 7},        {"Gems", 42},
                   {"FiveBallsBoost", 0}, {"ColorBallBoost", 3}, {"FireBallBoost", 1}};
  // The two 7s in the row are the targets of this mode 1 level, which gives the 2 in "1/2"; the 1
  // is the counter set below.
  GameHarness game(LevelText(1, {"1 7 1 7 0 0 0 0 0 0 0"}, 25), options);
  mainscript::Score = 1234;
  game.controller().SetTargetCounter1(1);
  game.Frames(1);
  EXPECT_EQ(Shown(game, "Moves"), "25");
  EXPECT_EQ(Shown(game, "Score"), "1234");
  EXPECT_EQ(Shown(game, "Level"), "4");
  EXPECT_EQ(Shown(game, "Target"), "1/2");
  EXPECT_EQ(Shown(game, "TargetDescription"), "Collect");
  EXPECT_EQ(Shown(game, "5BallsBoost"), "+");
  EXPECT_EQ(Shown(game, "ColorBallBoost"), "3");
  EXPECT_EQ(Shown(game, "FireBallBoost"), "1");
  // Labels the game HUD does not carry, on a label of their own.
  GameObject& lives = game.scene().CreateObject("Lifes", &game.Object("HUD"));
  lives.AddComponent<Text>();
  lives.AddComponent<Counter>();
  GameObject& gems = game.scene().CreateObject("Gems", &game.Object("HUD"));
  gems.AddComponent<Text>();
  gems.AddComponent<Counter>();
  game.Frames(2);
  EXPECT_EQ(lives.GetComponent<Text>()->text, "5") << "never more than the cap";
  EXPECT_EQ(gems.GetComponent<Text>()->text, "42");
}

TEST(Counter, TargetProgressByMode) {
  struct Case {
    int mode;
    std::vector<std::string> rows;
    int32_t counter;
    const char* shown;
    const char* description;
  };
  // The count shown is held between zero and the goal: with a goal of 6, a counter of 9 reads
  // "6/6" and one of -2 reads "0/6"; in mode 2 the goal is 1, so 3 reads "1/1", and the
  // description stays empty.
  for (const Case& c : {Case{0, {"1 1 1 1 1 1 1 1 1 1 1"}, 9, "6/6", "Collect"},
                        Case{0, {"1 1 1 1 1 1 1 1 1 1 1"}, -2, "0/6", "Collect"},
                        Case{2, {"0 0 0 0 1 7 1 0 0 0 0"}, 3, "1/1", ""}}) {
    SCOPED_TRACE(c.shown);
    GameHarness game(LevelText(c.mode, c.rows));
    game.controller().SetTargetCounter1(c.counter);
    game.Frames(1);
    EXPECT_EQ(Shown(game, "Target"), c.shown);
    EXPECT_EQ(Shown(game, "TargetDescription"), c.description);
  }
}

TEST(Counter, LowMovesWarningAtFiveWhilePlaying) {
  struct Case {
    float moves;
    GameState state;
    bool warns;
  };
  // The cases stand on both sides of the limit: 5 warns and 6 does not, while 3 is low enough but
  // the game is paused. The last case shows that the warning also holds well below five.
  for (const Case& c : {Case{5, GameState::Playing, true}, Case{6, GameState::Playing, false},
                        Case{3, GameState::Pause, false}, Case{1, GameState::Playing, true}}) {
    SCOPED_TRACE(std::to_string(c.moves) + " moves in " + std::string(GameStateName(c.state)));
    GameHarness game(LevelText(0, {"1 1 1 1 1 1 1 1 1 1 1"}));
    // The level first opens as far as its goal panel, so the state forced next is set on a level
    // that is already set up.
    ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
    GamePlay::Instance->SetGameStatus(c.state);
    LevelData::SetLimitAmount(c.moves);
    game.Frames(2);
    const Text& moves = *FindLabel(game.Object("HUD"), "Moves")->GetComponent<Text>();
    EXPECT_EQ(Alerts(game), c.warns ? 1 : 0);
    EXPECT_EQ(moves.outline == Counter::kWarningOutline, c.warns);
    EXPECT_EQ(moves.gameObject().GetComponent<Counter>()->warningPlaying(), c.warns);
  }
}

TEST(Counter, TheWarningRepeatsEachTimeThePulseEnds) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 1 1 1 1 1"}));
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 2));
  GamePlay::Instance->SetGameStatus(GameState::Playing);
  LevelData::SetLimitAmount(4);
  // Alerts fall at the start of the warning and after one and two full pulses, which makes three.
  // Stopping at 2.5 keeps the count half a pulse away from the next alert, so frame rounding
  // cannot change it.
  game.Seconds(Counter::kPulseTime * 2.5);
  EXPECT_EQ(Alerts(game), 3);
  LevelData::SetLimitAmount(9);  // five more moves bought
  // Two more pulse lengths are enough for the pulse under way to end and for a repeat to be heard
  // if the warning were still on; the total stays at 3.
  game.Seconds(Counter::kPulseTime * 2);
  EXPECT_EQ(Alerts(game), 3);
}

}  // namespace
}  // namespace qv
