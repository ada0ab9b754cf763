/*
 * Runs the levels command inside the test process on a folder of level texts and compares its exit
 * code and its whole standard output. The fixture gives each test an empty folder, and Run keeps
 * what the last call printed. The codes expected are 0 for good texts or warnings alone, 1 when a
 * text is bad and 2 for a wrong call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/commands.h"
#include "levels/level_text_fixtures.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;
using fixtures::LevelTextBuilder;
using fixtures::RowOf;

class LevelsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("quorvex-levels-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends and a byte order mark as given. The temporary stream closes at
    // the end of the statement, so the file is complete before the command reads it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the command in this process and keeps what it printed.
  int Run(const Args& args) {
    ::testing::internal::CaptureStdout();
    // Only standard output is captured, so a message on stderr leaves out_ empty.
    int code = RunLevels(args);
    out_ = ::testing::internal::GetCapturedStdout();
    return code;
  }

  fs::path dir_;
  std::string out_;
};

TEST_F(LevelsCommandTest, PrintsEveryProblemOfEveryBadTextAndFails) {
  LevelTextBuilder good;
  Write("1.txt", good.Text());

  LevelTextBuilder seventyOne;
  seventyOne.rows.push_back(RowOf('3'));
  Write("2.txt", seventyOne.Text("\r\n"));

  // A code 7 cell under "MODE 1" is no fault: this text is counted but gets no line in the output.
  LevelTextBuilder animals;
  animals.header[0] = "MODE 1";
  animals.rows[4] = "0 0 7 0 0 0 0 0 0 0 0";
  Write("3.txt", animals.Text());

  LevelTextBuilder lints;
  lints.header.pop_back();
  lints.rows[9] = "0 8 0 0 8 0 0 0 0 0";
  // Expected after 2.txt: the report goes by number, where sorting by name would put 10 first.
  Write("10.txt", lints.Text());

  // Not counted, since the summary speaks of 4 texts.
  Write("notes.md", "not a level text");

  EXPECT_EQ(Run({"check", dir_.string()}), 1);
  EXPECT_EQ(out_,
            File("2.txt") + ":76: map row 71 is beyond the 70 rows of the field\n" +  //
                File("10.txt") + ":1: no STARS line; the level keeps the value of the level before\n" +
                File("10.txt") + ":14: map row 10 has 10 cells; a row has 11\n" +  //
                File("10.txt") +
                ":14: map row 10 holds 2 light bubbles (code 8); the first blast drops the whole row, so "
                "the others never blast\n" +
                "checked 4 level texts: 2 bad\n");
}

// A slip the game plays is printed as a warning and does not fail the check; a byte order mark is no fault.
TEST_F(LevelsCommandTest, WarningsAreMarkedAndAloneDoNotFail) {
  LevelTextBuilder joined;
  joined.rows[1] = "12 0 0 0 0 0 0 0 0 0 0";
  Write("1.txt", "\xEF\xBB\xBF" + joined.Text());
  EXPECT_EQ(Run({"check", dir_.string()}), 0);
  EXPECT_EQ(out_,
            File("1.txt") +
                ":7: warning: map row 2, cell 1: \"12\" is read as 1 (a cell is one digit; the rest of the "
                "piece is not read)\nchecked 1 level texts: 0 bad, 1 with warnings\n");
}

TEST_F(LevelsCommandTest, AFolderOfGoodTextsPasses) {
  Write("1.txt", LevelTextBuilder().Text());
  EXPECT_EQ(Run({"check", dir_.string()}), 0);
  EXPECT_EQ(out_, "checked 1 level texts: 0 bad\n");
}

TEST_F(LevelsCommandTest, TheShippedLevelTextsPass) {
  // Reads the source tree's own level texts, so adding or removing one changes the count expected
  // below.
  EXPECT_EQ(Run({"check", (fs::path(QV_SOURCE_DIR) / "data" / "Levels").string()}), 0);
  EXPECT_EQ(out_, "checked 400 level texts: 0 bad\n");
}

TEST_F(LevelsCommandTest, UsageErrorsExitWithTwo) {
  // In order: no arguments, no folder, an unknown action, one argument too many, and a folder that
  // does not exist.
  for (const Args& args : {Args{}, Args{"check"}, Args{"lint", dir_.string()},
                           Args{"check", dir_.string(), "x"}, Args{"check", (dir_ / "missing").string()}}) {
    EXPECT_EQ(Run(args), 2) << ::testing::PrintToString(args);
    EXPECT_EQ(out_, "") << "usage errors go to stderr";
  }
}

}  // namespace
}  // namespace qv::app
