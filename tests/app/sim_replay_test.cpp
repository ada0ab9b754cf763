// A level played through `quorvex sim`, kept as a replay and played back: in the same run, in a fresh one, on
// a screen of another size, and refused once the level's text has changed. A playback spends nothing of the
// player's profile.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/sim_protocol.h"
#include "game_harness.h"
#include "support/sim_line.h"
#include "support/temp_dir.h"

namespace qv::app {
namespace {

using Json = nlohmann::json;

class SimReplay : public ::testing::Test {
 protected:
  SimReplay() {
    text_ = testing::LevelText(0, {"1 1 2 2 3 3 1 1 2 2 3", "2 2 3 3 1 1 2 2 3 3 1", "3 1 1 2 2 3 3 1 1 2 2"},
                               20, 3);
    testing::WriteFile(levels_ / "1.txt", text_);
    options_.levelsDir = levels_.path().string();
  }

  static Json Run(SimSession& sim, const std::string& line, bool mayFail = false) {
    return testing::RunSimLine(sim, line, mayFail);
  }

  // Plays level 1 with a boost, a few shots and a tap on the pots, wins it by the development key, and saves
  // the replay; answers the hash the recording ended on.
  std::string PlayAndSave(SimSession& sim) {
    for (const char* line :
         {"pref set AdsOff int 1", "pref set OpenLevel int 1", "scene game", "until PreTutorial",
          "click Close", "seconds 1", "click HUD/Boosts/ColorBall", "shoot 0 3", "shoot -3 3", "tap 1.5 -6.2",
          "shoot 3 3", "key W down", "key W up", "seconds 12"})
      Run(sim, line);
    EXPECT_EQ(Run(sim, "state")["menus"], Json::array({"MenuComplete"}));
    EXPECT_EQ(Run(sim, "pref get ColorBallBoost")["value"], 2) << "the level spent a colour ball";
    Json saved = Run(sim, "replay save " + file_.string());
    EXPECT_EQ(saved["level"], 1);
    EXPECT_GT(saved["frames"].get<int>(), 300);
    return saved["hash"].get<std::string>();
  }

  testing::TempDir levels_, folder_;
  std::filesystem::path file_ = folder_ / "level-1.qvreplay";
  std::string text_;
  SimOptions options_;
};

TEST_F(SimReplay, APlaybackEndsOnTheRecordedStateInTheSameRunAFreshRunAndABiggerScreen) {
  std::string hash;
  {
    SimSession sim(options_);
    hash = PlayAndSave(sim);
    Json again = Run(sim, "replay again");
    EXPECT_EQ(again["replay"]["hash"], hash);
    EXPECT_EQ(again["replay"]["same"], true);
    EXPECT_EQ(again["menus"], Json::array({"MenuComplete"}));
    // The replay spent its colour ball on a store of its own: the player's count is as the level left it.
    Run(sim, "scene menu");
    EXPECT_EQ(Run(sim, "pref get ColorBallBoost")["value"], 2);
  }
  for (const char* size : {"540x960", "1080x1920"}) {
    SimOptions fresh = options_;
    fresh.width = std::stoi(size);
    fresh.height = fresh.width * 16 / 9;
    SimSession sim(fresh);
    Json played = Run(sim, "replay " + file_.string());
    EXPECT_EQ(played["replay"]["hash"], hash) << size;
    EXPECT_EQ(played["replay"]["same"], true) << size;
    EXPECT_EQ(played["state"], "Win") << size;
  }
}

TEST_F(SimReplay, AReplayOfALevelWhoseTextChangedIsRefusedWithAMessage) {
  {
    SimSession sim(options_);
    PlayAndSave(sim);
  }
  std::string edited = text_;
  edited.replace(edited.find("LIMIT 0/20"), 10, "LIMIT 0/21");
  testing::WriteFile(levels_ / "1.txt", edited);
  SimSession sim(options_);
  Json refused = Run(sim, "replay " + file_.string(), true);
  EXPECT_NE(refused.value("error", "").find("level has changed"), std::string::npos) << refused.dump();
  EXPECT_EQ(Run(sim, "state")["scene"], "") << "nothing was loaded";
}

TEST_F(SimReplay, NothingToSaveBeforeALevelEndsAndADamagedFileIsTold) {
  SimSession sim(options_);
  EXPECT_TRUE(Run(sim, "replay save " + file_.string(), true).contains("error"));
  EXPECT_TRUE(Run(sim, "replay again", true).contains("error"));
  testing::WriteFile(file_, "quorvex-replay 1\nlevel 1 00000000000000zz\n");
  Json damaged = Run(sim, "replay " + file_.string(), true);
  EXPECT_NE(damaged.value("error", "").find("line 2"), std::string::npos) << damaged.dump();
}

}  // namespace
}  // namespace qv::app
