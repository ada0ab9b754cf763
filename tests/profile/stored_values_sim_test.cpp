// Stored values out of range never wipe a player's progress: each is read in range (or as its default when
// no clamp makes sense) and the file keeps it as it was, driven through `quorvex sim` across a real restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "profile/sim_on_file.h"

namespace qv::testing {
namespace {

using Json = nlohmann::json;

TEST(StoredValues, OddValuesAreReadInRangeAndKeptOnDisk) {
  struct Case {
    const char* what;
    const char* lines;  // the profile's entries beyond "Gems 5000"
    int lives;          // as the map shows them
    int gems;
    bool level2Open;
    const char* fileLine;  // a line the file holds after a restart
  };
  const Case cases[] = {
      {"a first-launch marker of 2 is no fresh install", "i Lauched 2\ni Lifes 3\n", 3, 5000, false,
       "i Lauched 2\n"},
      {"an unreadable marker is no fresh install", "s Lauched yes\ni Lifes 3\n", 3, 5000, false,
       "s Lauched yes\n"},
      {"lives above the cap read as the cap", "i Lauched 1\ni Lifes 1001\n", 5, 5000, false, nullptr},
      {"four stars read as three and keep level 2 open", "i Lauched 1\ni Lifes 3\ni Level.001.StarsCount 4\n",
       3, 5000, true, "i Level.001.StarsCount 4\n"},
      // The profile's own writes of the end of the run store the gems it holds.
      {"negative gems read as none", "i Lauched 1\ni Lifes 3\ni Gems -7\n", 3, 0, false, "i Gems 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool ownGems = std::string(c.lines).find("Gems") != std::string::npos;
    const std::string entries = std::string(ownGems ? "" : "i Gems 5000\n") + c.lines;
    const auto count = std::count(entries.begin(), entries.end(), '\n');
    SimOnFile sim("quorvex-prefs 1\n" + entries + "end " + std::to_string(count) + "\n", 2);
    sim.Run("scene map");
    const Json state = sim.Run("state");
    EXPECT_EQ(state["profile"]["lives"], c.lives);
    EXPECT_EQ(state["profile"]["gems"], c.gems);
    EXPECT_EQ(state["map"]["nodes"][1]["locked"], !c.level2Open);
    sim.Run("restart");
    const std::string file = ReadFile(sim.dir() / "prefs.txt");
    if (!ownGems) {
      EXPECT_NE(file.find("i Gems 5000\n"), std::string::npos) << file;
    }
    if (c.fileLine) {
      EXPECT_NE(file.find(c.fileLine), std::string::npos) << file;
    }
  }
}

}  // namespace
}  // namespace qv::testing
