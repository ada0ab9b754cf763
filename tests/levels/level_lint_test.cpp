/*
 * Checks CheckLevelText, which takes a whole level text and returns the list of problems it finds,
 * each with a 1-based line, a message and a kind. The table cases start from a fresh
 * LevelTextBuilder, change it, join it into one text and compare the complete returned list with
 * the expected one, so a missing, extra or reordered problem fails. Separate tests cover the
 * unchanged builder, a byte order mark, an empty text and the level files on disk.
 */
#include "levels/level_lint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "levels/level_text_fixtures.h"

namespace qv {
namespace {

using fixtures::LevelTextBuilder;
using fixtures::RowOf;

// The baseline for the table below: a problem reported here would also turn up in the lists of
// cases that change something else, so look at this failure first.
TEST(LevelLint, TheFixtureLevelIsClean) {
  EXPECT_TRUE(CheckLevelText(LevelTextBuilder().Text()).empty());
}

// One defect per text; the fixture level is clean, so every problem listed comes from the change.
struct LintCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold just
  // letters and digits, as GoogleTest requires.
  const char* name;
  // Edits the builder in place before the text is joined; lines added or removed here shift the
  // numbers expected in problems.
  std::function<void(LevelTextBuilder&)> change;
  // The full expected result in the order reported; an empty list means the changed text must be
  // accepted.
  std::vector<LevelProblem> problems;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LintCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const LintCase& c, std::ostream* os) {
  *os << c.name;
}
class LevelLintTest : public ::testing::TestWithParam<LintCase> {};

TEST_P(LevelLintTest, FindsTheDefect) {
  LevelTextBuilder level;
  GetParam().change(level);
  EXPECT_EQ(CheckLevelText(level.Text()), GetParam().problems);
}

// Leaves the kind at its default, whereas W below sets Warning.
LevelProblem P(int32_t line, std::string message) {
  return {line, std::move(message)};
}
LevelProblem W(int32_t line, std::string message) {
  return {line, std::move(message), LevelProblemKind::Warning};
}

INSTANTIATE_TEST_SUITE_P(
    Defects, LevelLintTest,
    ::testing::Values(
        LintCase{"TenColumns",
                 [](auto& l) { l.header[1] = "SIZE 10/70"; },
                 {P(2, "SIZE gives 10 columns; the field has 11")}},
        LintCase{"SizeAfterTheFirstRow",
                 [](auto& l) {
                   l.header.erase(l.header.begin() + 1);
                   l.rows.insert(l.rows.begin() + 1, "SIZE 11/70");
                 },
                 {P(6, "SIZE comes after the first map row")}},
        LintCase{
            "SixtyNineRows", [](auto& l) { l.rows.pop_back(); }, {P(74, "only 69 map rows; a level has 70")}},
        LintCase{"ABlankSeventyFirstRow",
                 [](auto& l) { l.rows.push_back("   "); },
                 {P(76, "71 map rows; a level has 70")}},
        LintCase{"ModeAfterTheFirstRow",
                 [](auto& l) {
                   l.header.erase(l.header.begin());
                   l.rows.insert(l.rows.begin() + 1, "MODE 0");
                 },
                 {P(6,
                    "MODE comes after the first map row; animals are counted with the mode known when their "
                    "row is read")}},
        LintCase{"UnknownMode",
                 [](auto& l) { l.header[0] = "MODE 4"; },
                 {P(1, "MODE 4 is not a level mode (0 Vertical, 1 Animals, 2 Rounded)")}},
        LintCase{"LightAndCloudBubblesAreCells",
                 [](auto& l) {
                   // One light bubble per row is accepted, here and in the next row, and the
                   // clouds have colours to take because the fixture's first row stays in place.
                   l.rows[2] = "0 0 8 0 0 0 0 0 0 9 0";
                   l.rows[3] = "9 0 0 0 0 0 0 0 0 0 8";
                 },
                 {}},
        LintCase{"TwoLightBubblesInOneRow",
                 [](auto& l) { l.rows[2] = "1 8 1 2 2 8 3 3 1 1 2"; },
                 {P(8,
                    "map row 3 holds 2 light bubbles (code 8); the first blast drops the whole row, so the "
                    "others never blast")}},
        LintCase{"CloudsWithoutColours",
                 [](auto& l) {
                   l.rows[0] = "9 9 9 9 9 9 0 0 0 0 0";  // the top row not yet free
                   l.rows[1] = "0 0 0 9 9 0 0 0 0 0 0";
                   // A light bubble is no colour either, so the clouds still have none to take.
                   // The problem is listed once, at the first cloud, not for all eight.
                   l.rows[2] = "8 0 0 0 0 0 0 0 0 0 0";
                 },
                 {P(6,
                    "map row 1, cell 1: a cloud bubble (code 9) takes a colour of the field, but the map "
                    "holds no colour bubble (codes 1 to 6)")}},
        LintCase{"NoStarsLine",
                 [](auto& l) { l.header.pop_back(); },
                 {P(1, "no STARS line; the level keeps the value of the level before")}},
        LintCase{"ThresholdsNotRising",
                 [](auto& l) { l.header[4] = "STARS 1000/3000/3000"; },
                 {P(5, "star thresholds 1000/3000/3000 do not rise (star1 < star2 < star3)")}},
        LintCase{"NoLimitLine",
                 [](auto& l) { l.header.erase(l.header.begin() + 2); },
                 {P(1, "no LIMIT line; the level keeps the value of the level before")}},
        LintCase{"NoMoves",
                 [](auto& l) { l.header[2] = "LIMIT 0/0"; },
                 {P(3, "LIMIT gives 0 moves; a level needs at least 1")}},
        LintCase{"ShortAndLongRows",
                 [](auto& l) {
                   // Ten cells still count as a row, while the empty line below does not: 75 text
                   // lines remain but 69 rows. A line of spaces does count, as
                   // ABlankSeventyFirstRow shows.
                   l.rows[5] = RowOf('0', 10);
                   l.rows[6] = "";  // an empty line is no row at all: the rows below move up one
                 },
                 {P(11, "map row 6 has 10 cells; a row has 11"), P(75, "only 69 map rows; a level has 70")}},
        LintCase{"ATwelfthCell",
                 [](auto& l) { l.rows[3] = RowOf('0', 12); },
                 {P(9, "map row 4 has 12 cells; a row has 11")}},
        LintCase{"AnimalsWithoutAnimals",
                 [](auto& l) { l.header[0] = "MODE 1"; },
                 {P(6, "an Animals level needs at least one animal (code 7)")}},
        LintCase{"RoundedWithTwoCentres",
                 [](auto& l) {
                   l.header[0] = "MODE 2";
                   l.rows[20] = "0 0 0 0 0 7 0 0 0 0 0";
                   l.rows[22] = "0 0 7 0 0 0 0 0 0 0 0";
                 },
                 {P(28, "a Rounded level needs exactly one centre bubble (code 7), found 2")}},
        LintCase{"RoundedWithoutCentre",
                 [](auto& l) { l.header[0] = "MODE 2"; },
                 {P(6, "a Rounded level needs exactly one centre bubble (code 7), found 0")}},
        LintCase{
            "RoundedBubblesBelowRow64",
            [](auto& l) {
              l.header[0] = "MODE 2";
              l.rows[30] = "0 0 0 0 0 7 0 0 0 0 0";
              l.rows[64] = RowOf('1');  // the last row that may hold bubbles
              l.rows[65] = "0 0 0 0 0 0 0 0 0 0 2";
            },
            {P(71,
               "map row 66 holds bubbles; a Rounded level keeps them in map rows 1 to 65 (they are placed "
               "six rows lower)")}},
        LintCase{"TooManyColoursAndNoneInTheMap",
                 [](auto& l) {
                   l.header[3] = "COLOR LIMIT 9";
                   // Code 6 fills the row so that the map is not empty, yet it does not count as a
                   // colour code for this check.
                   l.rows[0] = RowOf('6');
                 },
                 {P(4, "COLOR LIMIT 9 with no colour code in the map; only 5 colours exist")}},
        LintCase{"JunkAfterACellsDigit",
                 [](auto& l) { l.rows[1] = std::string("1x 2y 0 0 0 0 0 0 0 0 1\0", 24); },
                 {W(7, "map row 2, cell 1: \"1x\" is read as 1 (a cell is one digit; the rest of the piece is not "
                       "read)"),
                  W(7, "map row 2, cell 2: \"2y\" is read as 2 (a cell is one digit; the rest of the piece is not "
                       "read)"),
                  W(7, "map row 2, cell 11: \"1\\x00\" is read as 1 (a cell is one digit; the rest of the piece "
                       "is not read)")}},
        LintCase{"DigitsRunTogether",
                 [](auto& l) { l.rows[2] = "12 345 0 0 0 0 0 0 0 0 0"; },
                 {W(8, "map row 3, cell 1: \"12\" is read as 1 (a cell is one digit; the rest of the piece is not "
                       "read)"),
                  W(8, "map row 3, cell 2: \"345\" is read as 3 (a cell is one digit; the rest of the piece is "
                       "not read)")}},
        LintCase{"ExtraAndEmptyFields",
                 [](auto& l) {
                   // Empty fields are dropped before the values are taken, so SIZE still reads as
                   // 11 and 70 and gives just a warning.
                   l.header[1] = "SIZE 11////70";
                   l.header[4] = "STARS 1000/2000/3000/4000/5000";
                 },
                 {W(2, "SIZE has empty fields between \"/\"; they are skipped"),
                  W(5, "STARS has 5 fields; it takes 3 and the rest are not read")}},
        LintCase{"AKeywordGivenTwice",
                 [](auto& l) { l.header.push_back("LIMIT 0/30"); },
                 {W(6, "a second LIMIT line (the first is line 3); this one holds")}},
        LintCase{"NegativeThresholds",
                 [](auto& l) { l.header[4] = "STARS -100/2000/3000"; },
                 {W(5, "STARS -100/2000/3000 has a threshold below 0")}},
        LintCase{"NoColours",
                 [](auto& l) { l.header[3] = "COLOR LIMIT -2"; },
                 {W(4, "COLOR LIMIT -2 asks for no colours; a map without colour codes gets yellow and red")}},
        LintCase{"NoBubbleAtAll",
                 [](auto& l) { l.rows[0] = RowOf('0'); },
                 {P(6, "the map holds no bubble; there is nothing to play")}},
        LintCase{"ALineEndOfAnotherSystemIsNoJunk",
                 [](auto& l) {
                   // Two lines get a carriage return while the others end in a bare line feed, so
                   // mixed line ends must pass, even right after the last cell's digit.
                   l.rows[0] += "\r";
                   l.header[0] += "\r";
                 },
                 {}},
        LintCase{"AStopHidesWhatTheTextLacks",
                 [](auto& l) {
                   l.header.pop_back();  // no STARS line: not reported, the text was not read to its end
                   l.rows[1] = "0 0 x";
                 },
                 {P(6, "map row 2, cell 3: \"x\" is not a decimal digit")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's resource loader skips a UTF-8 byte order mark, so the level plays; the check agrees.
TEST(LevelLint, AByteOrderMarkAtTheStartIsSkippedAsTheGameDoes) {
  EXPECT_EQ(CheckLevelText("\xEF\xBB\xBF" + LevelTextBuilder().Text()), std::vector<LevelProblem>{});
  // Repeated with CRLF line ends, so the mark and the carriage returns are handled together.
  EXPECT_EQ(CheckLevelText("\xEF\xBB\xBF" + LevelTextBuilder().Text("\r\n")), std::vector<LevelProblem>{});
}

TEST(LevelLint, AnEmptyTextLacksEverything) {
  std::vector<LevelProblem> problems = CheckLevelText("");
  // Must be an ASSERT: the indexing below would run past the end of a shorter list. The first four
  // problems are counted here but their texts are not compared.
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_EQ(problems[4], P(1, "only 0 map rows; a level has 70"));
  EXPECT_EQ(problems[5], P(1, "the map holds no bubble; there is nothing to play"));
}

// The shipped level pack: 400 texts, every one clean; Vertical levels first, animals from level 6, rounded
// levels from level 8, and every mode in every chapter of 20 after that.
TEST(LevelLint, ShippedLevelTextsAreClean) {
  const std::filesystem::path dir = std::filesystem::path(QV_SOURCE_DIR) / "data" / "Levels";
  constexpr int kLevels = 400, kChapter = 20;
  std::set<std::string> chapterModes;
  for (int level = 1; level <= kLevels; ++level) {
    // Binary mode hands the checker the bytes as stored, with no line end conversion on platforms
    // that do one.
    std::ifstream in(dir / (std::to_string(level) + ".txt"), std::ios::binary);
    ASSERT_TRUE(in) << "level " << level;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(CheckLevelText(text.str()), std::vector<LevelProblem>{}) << "level " << level;
    // "MODE 0" is six characters, so the comparisons below need MODE at the very start of the
    // file, with no byte order mark before it.
    const std::string mode = text.str().substr(0, 6);
    if (level <= 5) {
      EXPECT_EQ(mode, "MODE 0") << "level " << level;
    }
    if (level == 6 || level == 8) {
      EXPECT_EQ(mode, level == 6 ? "MODE 1" : "MODE 2") << "level " << level;
    }
    // Collection starts at level 21, so the first full chapter is 21 to 40; the set is checked at
    // 40 and emptied for 41 to 60.
    if (level > kChapter) chapterModes.insert(mode);
    if (level > kChapter && level % kChapter == 0) {
      EXPECT_EQ(chapterModes.size(), 3u)
          << "the chapter ending at level " << level << " mixes the three modes";
      chapterModes.clear();
    }
  }
  // Fails when a level 401 is added without raising kLevels, which would otherwise leave the new
  // text unchecked.
  EXPECT_FALSE(std::filesystem::exists(dir / (std::to_string(kLevels + 1) + ".txt")));
}

}  // namespace
}  // namespace qv
