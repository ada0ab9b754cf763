// Lives that come back while the game is closed, driven through `quorvex sim` across real restarts of the
// game on one preference file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/datetime.h"
#include "profile/sim_on_file.h"

namespace qv::testing {
namespace {

using Json = nlohmann::json;

constexpr double kLeft = 1767225600;  // the moment the game was left, in every case

TEST(LivesRestart, AnAbsenceIsCreditedWhenTheGameComesBack) {
  struct Case {
    const char* what;
    int lives;
    float timer;
    double absence;    // seconds between leaving and coming back
    const char* exit;  // the stored exit time; null: the moment the game was left
    int livesAfter;
    float timerAfter;
    const char* label;
  };
  const Case cases[] = {
      {"100 s with 4 lives", 4, 0, 100, nullptr, 4, 800, "13:20"},
      {"more than all missing lives", 3, 0, 1801, nullptr, 5, 0, "Full"},
      {"exactly two periods give both lives", 3, 0, 1800, nullptr, 5, 0, "Full"},
      {"the rest of a long absence stays on the countdown", 2, 300, 1000, nullptr, 3, 200, "03:20"},
      {"a timer at 1 s grants its life", 4, 1, 0, nullptr, 5, 0, "Full"},
      {"the clock set back credits nothing", 4, 500, -3600, nullptr, 4, 500, "08:20"},
      {"an unreadable exit time credits nothing", 4, 500, 7200, "yesterday at noon", 4, 500, "08:20"},
      {"full lives do not count", 5, 0, 5000, nullptr, 5, 0, "Full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimOnFile sim;
    sim.Run("pref set Lauched int 1");
    sim.Run("pref set OnTimeSetPower int 1");
    sim.Run("pref set Lifes int " + std::to_string(c.lives));
    sim.Run("pref set RestLifeTimer float " + std::to_string(c.timer));
    sim.Run("pref set DateOfExit string " + Quoted(c.exit ? c.exit : FormatLocalDateTime(kLeft)));
    sim.Run("restart");  // the stored values as a later run finds them
    sim.Run("clock set " + std::to_string(static_cast<long long>(kLeft + c.absence)));
    sim.Run("scene game");
    const Json profile = sim.Run("state")["profile"];
    EXPECT_EQ(profile["lives"], c.livesAfter);
    EXPECT_NEAR(profile["restLifeTimer"].get<double>(), c.timerAfter, 1e-3);
    EXPECT_EQ(sim.Text("LifeTimer"), c.label);
    sim.Run("frames 1");  // the heart's counter reads the lives the frame after they were credited
    EXPECT_EQ(sim.Text("Lifes"), std::to_string(c.livesAfter));

    sim.Run("restart");
    EXPECT_EQ(sim.Pref("Lifes"), c.livesAfter) << "the end of the run keeps the lives";
    EXPECT_NEAR(sim.Pref("RestLifeTimer").get<double>(), c.timerAfter, 0.1) << "and the countdown";
  }
}

TEST(LivesRestart, AFreshStoreDrivenThroughTheSimKeepsItsStockAcrossRestarts) {
  SimOnFile sim;
  sim.Run("scene game");
  Json profile = sim.Run("state")["profile"];
  EXPECT_EQ(profile["lives"], 5);
  EXPECT_EQ(profile["gems"], 100);
  EXPECT_EQ(sim.Text("Level"), "1") << "a fresh store plays level 1";
  for (const char* boost : {"FiveBallsBoost", "ColorBallBoost", "FireBallBoost"})
    EXPECT_EQ(sim.Pref(boost), 3);

  sim.Run("restart");
  sim.Run("scene game");
  profile = sim.Run("state")["profile"];
  EXPECT_EQ(profile, (Json{{"lives", 5},
                           {"gems", 100},
                           {"FiveBallsBoost", 3},
                           {"ColorBallBoost", 3},
                           {"FireBallBoost", 3},
                           {"restLifeTimer", 0.0}}));

  // Out of moves: the continue offer is paid with the starting gems.
  sim.Run("until PreTutorial 5");
  sim.Run("click Close");
  sim.Run("key L down");
  sim.Run("key L up");
  Json menus;
  for (int i = 0; i < 300 && menus.dump().find("MenuPreGameOver") == std::string::npos; ++i) {
    sim.Run("frames 1");
    menus = sim.Run("state")["menus"];
  }
  ASSERT_NE(menus.dump().find("MenuPreGameOver"), std::string::npos);
  sim.Run("click Continue");
  EXPECT_EQ(sim.Run("state")["profile"]["gems"], 88);
  sim.Run("restart");
  EXPECT_EQ(sim.Pref("Gems"), 88);
}

TEST(LivesRestart, ADamagedFileIsKeptAsideAndTheGameStartsFromTheFreshStock) {
  SimOnFile sim("quorvex-prefs 1\ni Gems 5000\ni Lifes");  // cut off in the middle of a line
  sim.Run("scene game");
  const Json profile = sim.Run("state")["profile"];
  EXPECT_EQ(profile["lives"], 5);
  EXPECT_EQ(profile["gems"], 100);
  EXPECT_TRUE(std::filesystem::exists(sim.dir() / "prefs.txt.damaged-1")) << "the damaged file is kept";
  sim.Run("restart");
  EXPECT_EQ(sim.Pref("Gems"), 100) << "the new file holds the profile";
}

}  // namespace
}  // namespace qv::testing
