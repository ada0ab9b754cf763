// The boosts through `quorvex sim`: pressed by the paths the state lists, and what they cost kept in the
// profile's store across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/sim_protocol.h"
#include "game_harness.h"
#include "shooter/shooter_harness.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Each line of output must be one JSON value: parse throws on anything else, a blank line
// included, which fails the test. Answers keep their order, so the index is the command's number
// from 0.
std::vector<nlohmann::json> Answers(const std::string& out) {
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
  return answers;
}

// Matches the whole path exactly. The state must have "buttons", since a const json may not be
// indexed by an absent key.
bool Lists(const nlohmann::json& state, const std::string& button) {
  const auto& buttons = state["buttons"];
  return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

TEST(BoostSim, ButtonsFromTheStateSpendAndBuyAndTheProfileKeepsItAcrossARestart) {
  // Declared before the session, so the folder outlives it.
  testing::TempDir dir;
  testing::WriteFile(dir / "1.txt", testing::LevelText(0, {testing::FullRow(1), testing::FullRow(2)}, 20, 2));
  app::SimOptions options;
  options.levelsDir = dir.path().string();
  options.prefs = (dir / "prefs.json").string();
  app::SimSession session(options);
  std::istringstream in(
      "pref set Lauched int 1\npref set OnTimeSetPower int 1\npref set FireBallBoost int 1\n"
      "pref set ColorBallBoost int 0\npref set Gems int 40\npref set OpenLevel int 1\npref save\n"
      "scene game\nuntil PreTutorial 5\nclick Close\nseconds 1\nstate\n"  // 11: the state
      "click HUD/Boosts/FireBall\nshoot 0 3\n"                            // 12, 13
      "click HUD/Boosts/ColorBall\nframes 2\nstate\n"                     // 14, 15, 16: the shop
      "click Canvas/BoostShop/Content/Buy\nseconds 2\nstate\n"            // 17, 18, 19
      "restart\nscene game\nstate\n");                                    // 20, 21, 22
  std::ostringstream out;
  EXPECT_EQ(session.Run(in, out), 0) << out.str();
  const std::vector<nlohmann::json> a = Answers(out.str());
  // Seven pref lines take answers 0 to 6, so the first state is 11. A command added or removed
  // shifts every later index.
  ASSERT_EQ(a.size(), 23u) << out.str();
  EXPECT_TRUE(Lists(a[11], "HUD/Boosts/FireBall")) << a[11]["buttons"];
  EXPECT_EQ(a[16]["state"], "Pause");
  EXPECT_TRUE(Lists(a[16], "Canvas/BoostShop/Content/Buy")) << a[16]["buttons"];
  EXPECT_EQ(a[19]["state"], "Playing");
  EXPECT_EQ(a[19]["profile"]["gems"], 40 - 25);
  EXPECT_EQ(a[19]["profile"]["FireBallBoost"], 0);
  // The count began at 0, so only the 25 gems gone show that a purchase took place.
  EXPECT_EQ(a[19]["profile"]["ColorBallBoost"], 0) << "bought one and used it";
  // The only "pref save" came before the purchase, so 15 here means the spending was stored
  // without another one.
  EXPECT_EQ(a[22]["profile"]["gems"], 15) << "the gems paid stay paid after a restart";
  EXPECT_EQ(a[22]["profile"]["FireBallBoost"], 0);
  LevelData::Reset();
}

}  // namespace
}  // namespace qv
