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

TEST(LevelLint, TheFixtureLevelIsClean) {
  EXPECT_TRUE(CheckLevelText(LevelTextBuilder().Text()).empty());
}

// One defect per text; the fixture level is clean, so every problem listed comes from the change.
struct LintCase {
  const char* name;
  std::function<void(LevelTextBuilder&)> change;
  std::vector<LevelProblem> problems;
};
void PrintTo(const LintCase& c, std::ostream* os) {
  *os << c.name;
}
class LevelLintTest : public ::testing::TestWithParam<LintCase> {};

TEST_P(LevelLintTest, FindsTheDefect) {
  LevelTextBuilder level;
  GetParam().change(level);
  EXPECT_EQ(CheckLevelText(level.Text()), GetParam().problems);
}

LevelProblem P(int32_t line, std::string message) {
  return {line, std::move(message)};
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
                   l.rows[0] = RowOf('0');
                   l.rows[1] = "0 0 0 9 9 0 0 0 0 0 0";
                   l.rows[2] = "8 0 0 0 0 0 0 0 0 0 0";
                 },
                 {P(7,
                    "map row 2, cell 4: a cloud bubble (code 9) takes a colour of the field, but the map "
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
                   l.rows[5] = RowOf('0', 10);
                   l.rows[6] = "";  // an empty line is no row at all: the rows below move up one
                 },
                 {P(11, "map row 6 has 10 cells; a row has 11"), P(75, "only 69 map rows; a level has 70")}},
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
                   l.rows[0] = RowOf('6');
                 },
                 {P(4, "COLOR LIMIT 9 with no colour code in the map; only 5 colours exist")}},
        LintCase{"AStopHidesWhatTheTextLacks",
                 [](auto& l) {
                   l.header.pop_back();  // no STARS line: not reported, the text was not read to its end
                   l.rows[1] = "0 0 x";
                 },
                 {P(6, "map row 2, cell 3: \"x\" is not a decimal digit")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLint, AnEmptyTextLacksEverything) {
  std::vector<LevelProblem> problems = CheckLevelText("");
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems.back(), P(1, "only 0 map rows; a level has 70"));
}

// The shipped level pack: every text clean, Vertical levels first, animals from level 6, rounded levels from
// level 11, then all three mixed.
TEST(LevelLint, ShippedLevelTextsAreClean) {
  const std::filesystem::path dir = std::filesystem::path(QV_SOURCE_DIR) / "data" / "Levels";
  std::set<std::string> mixedModes;
  for (int level = 1; level <= 40; ++level) {
    std::ifstream in(dir / (std::to_string(level) + ".txt"), std::ios::binary);
    ASSERT_TRUE(in) << "level " << level;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(CheckLevelText(text.str()), std::vector<LevelProblem>{}) << "level " << level;
    const std::string mode = text.str().substr(0, 6);
    if (level > 15) {
      mixedModes.insert(mode);
    } else {
      EXPECT_EQ(mode, level <= 5 ? "MODE 0" : level <= 10 ? "MODE 1" : "MODE 2") << "level " << level;
    }
  }
  EXPECT_EQ(mixedModes.size(), 3u) << "the later levels mix the three modes";
}

}  // namespace
}  // namespace qv
