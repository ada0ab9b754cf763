/*
 * Checks how resource names turn into files below a data folder, and how that folder is found. The
 * fixture lays out a small data tree in a temporary folder, with one file just outside it as bait
 * for names that try to climb out. Lookups that find nothing are silent, while malformed names are
 * refused with a log line. The last test builds candidate folders one at a time to show which one
 * wins.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using qv::testing::TempDir;
using qv::testing::WriteFile;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    WriteFile(data / "Levels" / "7.txt", "MODE 0\n");
    // The text starts with a UTF-8 byte order mark. The escape ends at M because that is no hex
    // digit; a text starting with A to F would be swallowed into it.
    WriteFile(data / "Levels" / "8.txt", "\xEF\xBB\xBFMODE 1\n");
    WriteFile(data / "art" / "ball_blue.svg", "<svg/>");
    // Sits one level above data, where "../secret" would lead.
    WriteFile(dir / "secret.txt", "outside the data folder");
  }
  void TearDown() override { SetLogToStderr(true); }

  // Members are initialised in this order and each uses the one before it, so the order must stay.
  TempDir dir;
  std::filesystem::path data = dir / "data";
  Resources resources{data};
};

TEST_F(ResourcesTest, LoadsTextsAndFindsFilesByName) {
  LogCapture log;
  EXPECT_EQ(resources.LoadText("Levels/7"), "MODE 0\n");
  EXPECT_EQ(resources.LoadText("Levels/8"), "MODE 1\n");  // byte order mark dropped
  EXPECT_EQ(resources.LoadText("Levels/9"), std::nullopt);
  EXPECT_EQ(resources.LoadText("Levels"), std::nullopt);  // a folder, not a text
  EXPECT_EQ(resources.FilePath("art/ball_blue", ".svg"), data / "art" / "ball_blue.svg");
  EXPECT_EQ(resources.FilePath("art/ball_blue", ".png"), std::nullopt);
  EXPECT_TRUE(log.lines().empty());  // a missing resource is the caller's to report
}

TEST_F(ResourcesTest, ARedirectedPrefixReadsFromItsOwnFolder) {
  WriteFile(dir / "mine" / "7.txt", "MODE 2\n");
  WriteFile(data / "LevelsExtra" / "1.txt", "extra\n");
  // The prefix is cut off before the new folder is searched: "Levels/7" becomes mine/7.txt.
  resources.Redirect("Levels/", dir / "mine");
  EXPECT_EQ(resources.LoadText("Levels/7"), "MODE 2\n");
  EXPECT_EQ(resources.LoadText("Levels/8"), std::nullopt);  // not in the redirected folder: no fallback
  // The prefix must match a whole folder name, so LevelsExtra is left alone.
  EXPECT_EQ(resources.LoadText("LevelsExtra/1"), "extra\n");
  EXPECT_EQ(resources.FilePath("art/ball_blue", ".svg"), data / "art" / "ball_blue.svg");
  // An empty folder cancels the redirect, and the prefix matches with or without its final slash.
  resources.Redirect("Levels", {});
  EXPECT_EQ(resources.LoadText("Levels/7"), "MODE 0\n");
}

TEST_F(ResourcesTest, RefusesNamesThatAreNotPlainResourceNames) {
  // Two dots are refused even inside a word, as in "a..b". The last entry needs an explicit
  // length, since its zero byte would otherwise end the string after "Lev".
  const std::string_view refused[] = {
      "../secret",   "Levels/../../secret", "Levels/7/..", "..",         "a..b",
      "/etc/passwd", "Levels\\7",           "C:/secret",   "",           "Levels//7",
      "./Levels/7",  "Levels/./7",          "Levels/",     "Levels/7\n", std::string_view("Lev\0els", 7)};
  for (std::string_view name : refused) {
    LogCapture log;
    EXPECT_EQ(resources.LoadText(name), std::nullopt) << name;
    EXPECT_EQ(resources.FilePath(name, ".txt"), std::nullopt) << name;
    // One line for each of the two calls above.
    EXPECT_EQ(log.lines().size(), 2u) << name;
    EXPECT_TRUE(log.Contains("refused")) << name;
  }
  resources.Redirect("Levels/", dir / "mine");
  // A redirect doesn't relax the name check.
  EXPECT_EQ(resources.LoadText("Levels/../secret"), std::nullopt);
  // An extension needs a dot followed by something, and no slash.
  for (const char* ext : {"/../../secret", ".s/vg", "svg", "."}) {
    LogCapture log;
    EXPECT_EQ(resources.FilePath("art/ball_blue", ext), std::nullopt) << ext;
    EXPECT_TRUE(log.Contains("refused")) << ext;
  }
}

TEST(ResourcesDataDir, TheNearestFolderBesideTheProgramWinsAndAnExplicitOneOverridesAll) {
  SetLogToStderr(false);
  TempDir dir;
  const std::filesystem::path exeDir = dir / "out" / "build" / "rel";
  std::filesystem::create_directories(exeDir);
  // Listed from first to last choice. Paths compare by their text, so the ".." parts must match as
  // written, whereas FindDataDir below returns paths without them.
  const std::vector<std::filesystem::path> expected = {exeDir / ".." / "share" / "quorvex", exeDir / "data",
                                                       exeDir / ".." / "data", exeDir / ".." / ".." / "data",
                                                       std::filesystem::path(QV_SOURCE_DIR) / "data"};
  EXPECT_EQ(Resources::DataDirCandidates(exeDir), expected);
  // Without a program folder, the source tree's data is still the last resort.
  EXPECT_EQ(Resources::DataDirCandidates({}).back(), expected.back());

  // Folders appear from the least preferred to the most preferred, so each new one must beat all
  // those already there.
  std::filesystem::create_directories(dir / "out" / "data");
  EXPECT_EQ(Resources::FindDataDir({}, exeDir), dir / "out" / "data");
  std::filesystem::create_directories(dir / "out" / "build" / "data");
  EXPECT_EQ(Resources::FindDataDir({}, exeDir), dir / "out" / "build" / "data");
  std::filesystem::create_directories(exeDir / "data");
  EXPECT_EQ(Resources::FindDataDir({}, exeDir), exeDir / "data");
  std::filesystem::create_directories(dir / "out" / "build" / "share" / "quorvex");  // as installed
  EXPECT_EQ(Resources::FindDataDir({}, exeDir), dir / "out" / "build" / "share" / "quorvex");
  std::filesystem::create_directories(dir / "given");
  EXPECT_EQ(Resources::FindDataDir(dir / "given", exeDir), dir / "given");

  LogCapture log;
  EXPECT_EQ(Resources::FindDataDir(dir / "missing", exeDir), std::nullopt);  // asked for: no silent fallback
  EXPECT_TRUE(log.Contains((dir / "missing").string()));
  EXPECT_FALSE(Resources::ExecutableDir().empty());
  SetLogToStderr(true);
}

}  // namespace
}  // namespace qv
