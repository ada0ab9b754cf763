// The way a player goes through the game, scripted through `quorvex sim`: the title, the map, a level node,
// the level-start menu, the level won, and back on the map with the new stars, which survive a restart.
#include <gtest/gtest.h>

#include <string>

#include "app/sim_protocol.h"
#include "game_harness.h"
#include "support/sim_line.h"
#include "support/temp_dir.h"

namespace qv::app {
namespace {

using Json = nlohmann::json;

class SimMapFlow : public ::testing::Test {
 protected:
  SimMapFlow() {
    // Easy thresholds, so a win by the development key earns every star.
    const std::string easy = testing::LevelText(0, {"1 1 2 2 3 3 1 1 2 2 3", "2 2 3 3 1 1 2 2 3 3 1"}, 20, 3);
    std::string text = easy;
    // The count 20 is the exact length of the text searched for, so both must change together. If
    // LevelText wrote other thresholds, find would give npos and replace would throw, failing
    // every test of the fixture.
    text.replace(text.find("STARS 1000/2000/3000"), 20, "STARS 10/20/30");
    // The same text is stored as 1.txt, 2.txt and 3.txt; these three files are the three nodes
    // expected on the map.
    for (int n = 1; n <= 3; ++n) testing::WriteFile(levels_ / (std::to_string(n) + ".txt"), text);
    options_.levelsDir = levels_.path().string();
    options_.prefs = (store_ / "prefs.txt").string();
  }

  Json Run(SimSession& sim, const std::string& line) { return testing::RunSimLine(sim, line); }
  static Json Node(const Json& state, int level) { return state["map"]["nodes"][level - 1]; }

  testing::TempDir levels_, store_;
  SimOptions options_;
};

TEST_F(SimMapFlow, FromTheTitleThroughALevelAndBackToTheMapWithItsStars) {
  SimSession sim(options_);
  Run(sim, "scene menu");
  EXPECT_EQ(Run(sim, "state")["buttons"][0], "Canvas/PlayMain/Play");
  Run(sim, "click Play");
  Run(sim, "frames 2");
  Json map = Run(sim, "state");
  ASSERT_EQ(map["scene"], "map");
  ASSERT_EQ(map["map"]["nodes"].size(), 3u) << "one node per level text";
  EXPECT_EQ(map["map"]["character"], 1);
  EXPECT_EQ(Node(map, 2)["locked"], true);

  Run(sim, "click Level2");  // locked: nothing opens
  EXPECT_EQ(Run(sim, "state")["menus"], Json::array());
  Run(sim, "click Level1");
  EXPECT_EQ(Run(sim, "state")["menus"], Json::array({"MenuPlay"}));
  EXPECT_EQ(Run(sim, "pref get OpenLevel")["value"], 1);
  Run(sim, "click Canvas/MenuPlay/Play");
  Run(sim, "frames 2");
  Json level = Run(sim, "state");
  ASSERT_EQ(level["scene"], "game");
  EXPECT_EQ(level["profile"]["lives"], 4) << "starting a level costs a life";

  Run(sim, "until PreTutorial 10");
  Run(sim, "click Canvas/PreTutorial/Close");
  Run(sim, "until Playing 5");
  Run(sim, "key W down");
  Run(sim, "key W up");
  Run(sim, "until Win 5");
  // Polls once per simulated second, 40 at most, until MenuComplete is the only open menu. If it
  // does not come, the loop just ends and the click on Next reports the failure.
  for (int i = 0; i < 40 && Run(sim, "state")["menus"] != Json::array({"MenuComplete"}); ++i)
    Run(sim, "seconds 1");
  Run(sim, "click Canvas/MenuComplete/Next");
  Run(sim, "frames 2");
  map = Run(sim, "state");
  ASSERT_EQ(map["scene"], "map");
  EXPECT_EQ(Node(map, 1)["stars"], 3);
  EXPECT_EQ(Node(map, 2)["locked"], false);
  EXPECT_EQ(map["map"]["character"], 1) << "the character sets off from where it stood";
  Run(sim, "seconds 3");
  EXPECT_EQ(Run(sim, "state")["map"]["character"], 2) << "and walks on to the level just opened";

  // After the restart the scene has to be loaded again. The character must then stand on level 2
  // at once, with no seconds run for a walk.
  Run(sim, "restart");
  Run(sim, "scene map");
  map = Run(sim, "state");
  EXPECT_EQ(Node(map, 1)["stars"], 3) << "progress survives a restart";
  EXPECT_EQ(map["map"]["character"], 2);
}

}  // namespace
}  // namespace qv::app
