// The life countdown follows the wall clock whatever the frames do: time without frames (a minimised window,
// a sleeping machine), a close after a minimise and fast forward, driven through `quorvex sim` on a store
// file across real restarts.
#include <gtest/gtest.h>

#include <string>

#include "platform/datetime.h"
#include "profile/sim_on_file.h"

namespace qv::testing {
namespace {

using Json = nlohmann::json;

constexpr double kStart = 1767225600;  // the wall clock when each case begins

// A played profile with `lives` and a countdown not yet started, its exit time the moment the case begins.
void StoreProfile(SimOnFile& sim, int lives) {
  sim.Run("pref set Lauched int 1");
  sim.Run("pref set OnTimeSetPower int 1");
  sim.Run("pref set Lifes int " + std::to_string(lives));
  sim.Run("pref set RestLifeTimer float 0");
  sim.Run("pref set DateOfExit string " + Quoted(FormatLocalDateTime(kStart)));
  sim.Run("restart");
  sim.Run("clock set " + std::to_string(static_cast<long long>(kStart)));
}

TEST(LivesWallClock, TimeWithoutFramesIsCredited) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // after the map has shown one frame with 3 lives
    int livesAfter;
    float timerAfter;
  };
  const Case cases[] = {
      {"minimised, 1000 s, closed, opened again",
       {"app pause", "clock advance 1000", "restart", "scene map"},
       4,
       800},
      {"minimised, 1000 s, shown again", {"app pause", "clock advance 1000", "app resume"}, 4, 800},
      {"a machine asleep 1000 s with the window shown", {"clock advance 1000", "frames 1"}, 4, 800},
      {"two periods asleep give two lives", {"clock advance 1850", "frames 1"}, 5, 0},
      {"the clock set back an hour gives nothing", {"clock advance -3600", "frames 1"}, 3, 900},
      {"closed on the map, opened in a level 1000 s later",
       {"restart", "clock advance 1000", "scene game"},
       4,
       800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimOnFile sim;
    StoreProfile(sim, 3);
    sim.Run("scene map");
    for (const std::string& line : c.lines) sim.Run(line);
    const Json profile = sim.Profile();
    EXPECT_EQ(profile["lives"], c.livesAfter);
    EXPECT_NEAR(profile["restLifeTimer"].get<double>(), c.timerAfter, 0.5);
    sim.Run("restart");
    EXPECT_EQ(sim.Pref("Lifes"), c.livesAfter) << "the end of the run keeps the lives";
  }
}

// Fast forward runs four game frames for every frame shown; the lives count the wall time of the frames
// shown, not the game time.
TEST(LivesWallClock, FastForwardDoesNotHurryTheLives) {
  SimOnFile sim;
  StoreProfile(sim, 3);
  sim.Run("pref set OpenLevel int 1");
  sim.Run("scene game");
  sim.Run("until PreTutorial");
  sim.Run("click Close");
  sim.Run("key W down");  // the development key wins the level: the bonus of the moves left follows
  sim.Run("key W up");
  sim.Run("until Win");
  sim.Run("tap 1.5 -6.2");
  const Json before = sim.Run("state");
  sim.Run("frames 60");
  const Json after = sim.Run("state");
  ASSERT_GE(after["frame"].get<int>() - before["frame"].get<int>(), 200) << "fast forward ran";
  ASSERT_LT(after["profile"]["lives"].get<int>(), 5);
  EXPECT_NEAR(
      before["profile"]["restLifeTimer"].get<double>() - after["profile"]["restLifeTimer"].get<double>(), 1.0,
      0.05)
      << "60 frames shown are one second of wall time";
}

// Once the lives are full the countdown holds: "Full", and the next missing life starts a whole period.
TEST(LivesWallClock, AtFullLivesTheCountdownHolds) {
  SimOnFile sim;
  StoreProfile(sim, 4);
  sim.Run("scene map");
  sim.Run("clock advance 900");
  sim.Run("frames 1");
  EXPECT_EQ(sim.Profile()["lives"], 5);
  sim.Run("seconds 20");
  EXPECT_EQ(sim.Profile()["restLifeTimer"], 0.0);
  EXPECT_EQ(sim.Text("LifeTimer"), "Full");
  sim.Run("restart");
  EXPECT_EQ(sim.Pref("RestLifeTimer"), 0.0);
  sim.Run("scene map");
  sim.Run("click Level1");
  sim.Run("click Play");  // one life spent: the countdown starts a whole period
  sim.Run("frames 1");
  EXPECT_NEAR(sim.Profile()["restLifeTimer"].get<double>(), 900, 0.5);
  EXPECT_EQ(sim.Text("LifeTimer"), "14:59");
}

}  // namespace
}  // namespace qv::testing
