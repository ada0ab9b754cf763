// `sim shoot` on a real level: it waits for a bubble in the catapult, and a release that cannot launch is
// told as an error instead of a turn that did nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim_protocol.h"
#include "game_harness.h"
#include "runtime/sim_probe.h"
#include "shooter_harness.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(SimShoot, AReleaseBelowTheLaunchLineIsAnErrorAndUsesNoMove) {
  testing::TempDir levels;
  testing::WriteFile(levels / "1.txt", testing::LevelText(0, {testing::FullRow(3)}, 20));
  app::SimOptions options;
  options.levelsDir = levels.path().string();
  app::SimSession session(options);
  std::istringstream in(
      "pref set OpenLevel int 1\nscene game\nuntil PreTutorial 5\nclick Close\nshoot 0 -3\nstate\n");
  std::ostringstream out;
  EXPECT_EQ(session.Run(in, out), 1);
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(answers.size(), 6u) << out.str();
  EXPECT_EQ(answers[3], nlohmann::json::parse(R"({"ok":true})"));
  ASSERT_TRUE(answers[4].contains("error")) << answers[4];
  EXPECT_NE(answers[4]["error"].get<std::string>().find("launched nothing"), std::string::npos);
  EXPECT_EQ(answers[5]["state"], "Playing");
  EXPECT_EQ(answers[5]["moves"], 20);
  LevelData::Reset();
}

// A rounded-level shot released below y = 0 that misses the field climbs out of play: it bursts, costs no
// move, and the next shot flies.
TEST(SimShoot, AShotThatLeavesThePlayAreaEndsItsTurnAndCostsNoMove) {
  testing::TempDir levels;
  testing::WriteFile(levels / "1.txt", testing::LevelText(2, {"0 0 0 0 0 7 0 0 0 0 0"}, 20));
  app::SimOptions options;
  options.levelsDir = levels.path().string();
  app::SimSession session(options);
  std::istringstream in(
      "pref set OpenLevel int 1\nscene game\nuntil PreTutorial 5\nclick Close\nshoot -3 -2.45\nshoot -0.1 "
      "2\n");
  std::ostringstream out;
  EXPECT_EQ(session.Run(in, out), 0) << out.str();
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(answers.size(), 6u) << out.str();
  ASSERT_FALSE(answers[4].contains("error")) << answers[4];
  EXPECT_EQ(answers[4]["moves"], 20);
  EXPECT_EQ(answers[4]["state"], "Playing");
  EXPECT_EQ(answers[4]["turn"]["popped"], 1) << "the shot itself";
  ASSERT_FALSE(answers[5].contains("error")) << answers[5];
  EXPECT_EQ(answers[5]["moves"], 19);
  LevelData::Reset();
}

// The turn is at rest only once the shot's hit wave has stopped pushing the bubbles around it.
TEST(SimShoot, TheTurnSettlesAfterTheHitWave) {
  testing::ShooterGame game(testing::LevelText(0, {testing::FullRow(1), testing::FullRow(3)}));
  game.Play();
  GameObject* shot = game.WaitForShot();
  ASSERT_NE(shot, nullptr);
  auto* probe = game.scene().Service<runtime::SimProbe>();
  probe->BeginTurn();
  game.Shoot({0, 2});
  ASSERT_TRUE(game.RunUntilSettled(shot));
  game.game().Frames(2);
  game.EndTurn();  // as the floating check's end would, at once
  EXPECT_FALSE(probe->TurnSettled()) << "the neighbours are still being pushed";
  EXPECT_TRUE(game.game().RunUntil([&] { return probe->TurnSettled(); }, 2));
}

}  // namespace
}  // namespace qv
