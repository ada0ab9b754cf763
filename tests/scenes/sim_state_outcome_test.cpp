// What the sim's state object tells of the outcome: score, stars, combo, double score, and the clips played
// since the previous state object.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "runtime/sim_probe.h"
#include "ui/SoundBase.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

TEST(SimState, ReportsScoreStarsComboAndTheSoundsPlayedSinceTheLastState) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  auto* probe = game.scene().Service<runtime::SimProbe>();
  ASSERT_NE(probe, nullptr);
  nlohmann::json first;
  probe->AddStateFields(first);
  EXPECT_EQ(first["sounds"], nlohmann::json::array({"music_game"}));

  mainscript::Score = 2100;
  game.controller().SetComboCount(4);
  PlaySound("pops");
  game.Frames(1);
  nlohmann::json second;
  probe->AddStateFields(second);
  EXPECT_EQ(second["score"], 2100);
  EXPECT_EQ(second["stars"], 2);
  EXPECT_EQ(second["combo"], 4);
  EXPECT_EQ(second["doubleScore"], mainscript::doubleScore);
  EXPECT_EQ(second["sounds"], nlohmann::json::array({"combo4", "pops"}))
      << "only what is new since the first state: the combo step's clip and the pop";

  // The sim's `sounds` command takes the recording's list; the state still sees what came after.
  game.host().recording()->Take();
  PlaySound("click");
  PlaySound("hit");
  nlohmann::json third;
  probe->AddStateFields(third);
  EXPECT_EQ(third["sounds"], nlohmann::json::array({"click", "hit"}));
}

}  // namespace
}  // namespace qv
