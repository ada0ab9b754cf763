// A profile whose entries are of the wrong type or out of range (a text where a number belongs, negative
// lives, a level with nine stars): a number out of range reads as the nearest value in range, anything else
// as the key table's default, each with one warning naming the key; the file keeps what it held, so nothing
// the player had is replaced because it looked odd.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "profile/ProfileKeys.h"
#include "runtime/host.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(ProfileValuesRobustness, EntriesThatBreakTheKeyTableAreReadInRangeAndKeptInTheFile) {
  SetLogToStderr(false);
  testing::TempDir dir;
  testing::WriteFile(dir / "prefs.txt",
                     "quorvex-prefs 1\n"
                     "i Gems -40\n"
                     "i Lauched 1\n"
                     "i Level.007.StarsCount 9\n"
                     "s Lifes five\n"
                     "i Score7 1200\n"
                     "f Sound 1\n"
                     "end 6\n");
  LogCapture log;
  runtime::HostOptions options;
  options.userDataDir = dir.path().string();
  {
    runtime::Host host(options);
    Prefs& prefs = host.prefs();
    EXPECT_EQ(ReadInt(prefs, keys::Gems), 0);
    EXPECT_EQ(prefs.GetInt("Gems", 99), 0) << "the table's default, whatever a reader passes";
    EXPECT_EQ(prefs.GetInt("Lifes", 99), 0);
    EXPECT_EQ(prefs.GetInt("Sound", 99), 0);
    EXPECT_EQ(prefs.GetInt("Level.007.StarsCount", 99), 3) << "the most stars a level has";
    EXPECT_EQ(prefs.GetInt("Score7"), 1200) << "a value that fits is kept";
    for (const char* key : {"\"Gems\"", "\"Lifes\"", "\"Sound\"", "\"Level.007.StarsCount\""})
      EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                              [&](const std::string& l) { return l.find(key) != std::string::npos; }),
                1)
          << key;
    ASSERT_TRUE(prefs.Save());
  }
  const std::string kept = testing::ReadFile(dir / "prefs.txt");
  for (const char* entry : {"i Gems -40\n", "i Level.007.StarsCount 9\n", "s Lifes five\n", "f Sound 1\n"})
    EXPECT_NE(kept.find(entry), std::string::npos) << entry;
  SetLogToStderr(true);
}

}  // namespace
}  // namespace qv
