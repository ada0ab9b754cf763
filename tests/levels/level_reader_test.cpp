/*
 * Reads level texts, directly or through the lookup by level number, and checks what a reading
 * leaves in LevelData, in the context and in the returned error. LevelData is static, so the base
 * fixture resets it before each test; within a test it carries over from one reading to the next,
 * and several tests depend on that. An empty optional means the text was read to its end;
 * otherwise the error gives the level, the text line and a message. Parameter tables cover the
 * colour fallback, animal counting, unreadable lines and cells outside the map table.
 */
#include "levels/level_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "levels/level_data.h"
#include "levels/level_text_fixtures.h"
#include "platform/log.h"

namespace qv {
namespace {

using fixtures::LevelTextBuilder;
using fixtures::RowOf;

// Everything a reading leaves behind, to compare two readings.
struct ReadResult {
  // Result() fills these members by position, so the order must match there.
  std::array<int32_t, LevelData::mapSize> map;
  ModeGame mode;
  float limit;
  std::map<int32_t, BallColor> colorsDict;
  int32_t colors, star1, star2, star3, maxCols, counter;
  bool operator==(const ReadResult&) const = default;
};

// GoogleTest builds a new fixture object for each test, so context and random start fresh. The log
// switch outlives the object, which is why TearDown turns it back on.
class LevelReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelData::Reset();
    SetLogToStderr(false);
  }
  void TearDown() override { SetLogToStderr(true); }

  std::optional<LevelReadError> Read(std::string_view text) {
    return ProcessGameDataFromString(text, context, random);
  }
  ReadResult Result() const {
    return {LevelData::map,    LevelData::mode,  LevelData::LimitAmount(), LevelData::colorsDict,
            LevelData::colors, LevelData::star1, LevelData::star2,         LevelData::star3,
            context.maxCols,   context.counter};
  }

  LevelReadContext context;
  Random random{7};
};

TEST_F(LevelReaderTest, CrlfTextReadsLikeLf) {
  LevelTextBuilder level;
  level.header[0] = "MODE 1";
  // The 7 under MODE 1 brings the animal counter into the comparison, and the 5 sits in the last
  // cell, where a carriage return would stick to it.
  level.rows[1] = "0 7 4 4 0 0 0 0 0 0 5";
  ASSERT_EQ(Read(level.Text("\n")), std::nullopt);
  ReadResult lf = Result();
  EXPECT_EQ(lf.mode, ModeGame::Animals);
  EXPECT_EQ(lf.limit, 25.f);
  EXPECT_EQ(lf.map[LevelData::columns + 10], 5);  // the last cell of a row, right before the line end

  // Both are cleared, or values left by the first reading could hide what the second failed to
  // set.
  LevelData::Reset();
  context = {};
  ASSERT_EQ(Read(level.Text("\r\n")), std::nullopt);
  EXPECT_EQ(Result(), lf);
}

TEST_F(LevelReaderTest, OnlyTheFirstDigitOfAPieceIsReadAndRunsOfBlanksCountAsOne) {
  // 12 gives 1, 7x gives 7 and 09 gives 0, and longer runs of blanks open no extra cells. No sixth
  // piece exists, so that entry keeps the 0 of the reset.
  ASSERT_EQ(Read("SIZE 11/70\n12  7x 09   9 5\n"), std::nullopt);
  EXPECT_EQ(std::vector<int32_t>(LevelData::map.begin(), LevelData::map.begin() + 6),
            (std::vector<int32_t>{1, 7, 0, 9, 5, 0}));
}

TEST_F(LevelReaderTest, ColoursAreKeptInTheOrderTheyFirstOccurAndColorLimitIsNotUsed) {
  // The colour codes first occur as 3, 1, 5, 2 and get keys 0 to 3; 0, 6 and 7 get none. All four
  // are kept although the limit is 2, which is just stored in LevelData::colors.
  ASSERT_EQ(Read("SIZE 11/70\nCOLOR LIMIT 2\n3 3 1 5\n0 2 1 6 7\n"), std::nullopt);
  std::map<int32_t, BallColor> expected = {
      {0, BallColor::red}, {1, BallColor::blue}, {2, BallColor::yellow}, {3, BallColor::green}};
  EXPECT_EQ(LevelData::colorsDict, expected);
  EXPECT_EQ(LevelData::colors, 2);
}

TEST_F(LevelReaderTest, LightAndCloudCellsAreStoredAndAreNoLevelColours) {
  // Red (3) gets key 0 although four light and cloud cells come before it. One real colour is also
  // enough to keep the fallback out, so COLOR LIMIT 3 adds nothing.
  ASSERT_EQ(Read("SIZE 11/70\nCOLOR LIMIT 3\n8 9 8\n9 3\n"), std::nullopt);
  EXPECT_EQ(std::vector<int32_t>(LevelData::map.begin(), LevelData::map.begin() + 3),
            (std::vector<int32_t>{8, 9, 8}));
  EXPECT_EQ(LevelData::map[LevelData::columns], 9);
  EXPECT_EQ(LevelData::colorsDict, (std::map<int32_t, BallColor>{{0, BallColor::red}}));
}

// A map with no colour code: yellow, red and COLOR LIMIT - 2 distinct colours out of blue, green and violet.
struct FallbackCase {
  int32_t colorLimit;
  // Expected size of the dictionary, the limit held between 2 and 5: -1 gives 2, 4 gives 4 and 9
  // gives 5.
  size_t colours;
  bool capped;
};
void PrintTo(const FallbackCase& c, std::ostream* os) {
  *os << "COLOR LIMIT " << c.colorLimit;
}
// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class ColourFallbackTest : public LevelReaderTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ColourFallbackTest, DrawsDistinctColoursFromTheSeededGenerator) {
  const FallbackCase& c = GetParam();
  const std::string text = "SIZE 11/70\nCOLOR LIMIT " + std::to_string(c.colorLimit) + "\n0 6 7 6 0\n";
  for (uint64_t seed : {1u, 2u, 3u, 99u}) {
    // Built anew for each seed, so a message logged for an earlier one cannot satisfy the check
    // below.
    LogCapture log;
    random.Seed(seed);
    ASSERT_EQ(Read(text), std::nullopt);  // also: it ends, whatever COLOR LIMIT asks
    const auto& dict = LevelData::colorsDict;
    ASSERT_EQ(dict.size(), c.colours);
    EXPECT_EQ(dict.at(0), BallColor::yellow);
    EXPECT_EQ(dict.at(1), BallColor::red);
    std::set<BallColor> distinct;
    for (size_t key = 0; key < c.colours; ++key) {
      ASSERT_TRUE(dict.count(static_cast<int32_t>(key))) << "keys run 0, 1, 2, ... without gaps";
      distinct.insert(dict.at(static_cast<int32_t>(key)));
      if (key >= 2) {
        EXPECT_TRUE(IsPlayColorCode(static_cast<int32_t>(dict.at(static_cast<int32_t>(key)))));
      }
    }
    // Equal sizes mean that no draw repeated a colour, the fixed yellow and red included.
    EXPECT_EQ(distinct.size(), c.colours);
    EXPECT_EQ(log.Contains("COLOR LIMIT " + std::to_string(c.colorLimit)), c.capped);

    // A copy, because dict refers to the live dictionary, which the next reading fills again;
    // without it the result would be compared with itself.
    std::map<int32_t, BallColor> first = dict;
    random.Seed(seed);
    ASSERT_EQ(Read(text), std::nullopt);
    EXPECT_EQ(LevelData::colorsDict, first) << "the same seed draws the same colours";
  }
}

INSTANTIATE_TEST_SUITE_P(ColorLimits, ColourFallbackTest,
                         ::testing::Values(FallbackCase{-1, 2, false}, FallbackCase{0, 2, false},
                                           FallbackCase{2, 2, false}, FallbackCase{3, 3, false},
                                           FallbackCase{4, 4, false}, FallbackCase{5, 5, false},
                                           FallbackCase{9, 5, true}),
                         [](const auto& info) {
                           // Test names take letters, digits and underscores, so -1 becomes
                           // LimitMinus1.
                           int32_t n = info.param.colorLimit;
                           return n < 0 ? "LimitMinus" + std::to_string(-n) : "Limit" + std::to_string(n);
                         });

TEST_F(LevelReaderTest, TheFallbackDrawsEveryOrderOverSeeds) {
  std::set<BallColor> thirdColours;
  // A limit of 3 leaves one colour to draw, at key 2. Each of the three candidates must turn up at
  // least once in 40 seeds.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    random.Seed(seed);
    ASSERT_EQ(Read("SIZE 11/70\nCOLOR LIMIT 3\n6\n"), std::nullopt);
    thirdColours.insert(LevelData::colorsDict.at(2));
  }
  EXPECT_EQ(thirdColours, (std::set<BallColor>{BallColor::blue, BallColor::green, BallColor::violet}));
}

// Animals are counted into TotalTargets only in the Animals mode, with the mode known when their row is read.
struct AnimalCase {
  const char* name;
  std::string text;
  std::vector<int32_t> totalTargets;  // every value the turn controller was told, in order
};
void PrintTo(const AnimalCase& c, std::ostream* os) {
  *os << c.name;
}
class AnimalCountTest : public LevelReaderTest, public ::testing::WithParamInterface<AnimalCase> {};

TEST_P(AnimalCountTest, SetsTotalTargetsAsAnimalsAreFound) {
  std::vector<int32_t> told;
  context.setTotalTargets = [&](int32_t total) { told.push_back(total); };
  ASSERT_EQ(Read(GetParam().text), std::nullopt);
  EXPECT_EQ(told, GetParam().totalTargets);
  EXPECT_EQ(context.counter, told.empty() ? 0 : told.back());
}

// Three 7s in the first row and two in the second are told one by one as 1 to 5. In the last case
// the 7s read under MODE 0 stay uncounted after MODE 1, so the next one is number 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimalCountTest,
    ::testing::Values(AnimalCase{"Animals", "MODE 1\nSIZE 11/70\n7 1 7 7\n0 7 0 7\n", {1, 2, 3, 4, 5}},
                      AnimalCase{"Vertical", "MODE 0\nSIZE 11/70\n7 1 7 7\n0 7 0 7\n", {}},
                      AnimalCase{"Rounded", "MODE 2\nSIZE 11/70\n0 0 7\n", {}},
                      AnimalCase{"ModeAfterTheFirstRow", "MODE 0\nSIZE 11/70\n7 7\nMODE 1\n0 7\n", {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelReaderTest, ValuesATextDoesNotSetKeepThoseOfTheLevelBefore) {
  LevelTextBuilder first;
  first.rows[1] = RowOf('4');
  ASSERT_EQ(Read(first.Text()), std::nullopt);

  // No reset comes before this reading. Codes 2 and 4 remain in the map, yet the dictionary ends
  // with yellow alone: it is built from the cells this text supplies, not from the whole table.
  ASSERT_EQ(Read("MODE 1\nSIZE 11/70\n5 5\n"), std::nullopt);
  EXPECT_EQ(LevelData::mode, ModeGame::Animals);
  EXPECT_EQ(LevelData::LimitAmount(), 25.f);
  EXPECT_EQ(LevelData::colors, 4);
  EXPECT_EQ(LevelData::star1, 1000);
  EXPECT_EQ(LevelData::star2, 2000);
  EXPECT_EQ(LevelData::star3, 3000);
  EXPECT_EQ(LevelData::map[0], 5);
  EXPECT_EQ(LevelData::map[2], 2) << "the rest of row 0 keeps the older codes";
  EXPECT_EQ(LevelData::map[LevelData::columns], 4) << "row 1 keeps the older codes";
  EXPECT_EQ(LevelData::colorsDict, (std::map<int32_t, BallColor>{{0, BallColor::yellow}}))
      << "the colours are found again";
}

TEST_F(LevelReaderTest, ANegativeMoveCountIsStoredAsZero) {
  ASSERT_EQ(Read("LIMIT 0/-4\n"), std::nullopt);
  EXPECT_EQ(LevelData::LimitAmount(), 0.f);
}

// The reader stops at the first line it cannot read; lines before it stay read, lines after it are not.
struct StopCase {
  const char* name;
  std::string badLines;  // between "LIMIT 0/12\nSIZE 11/70\n" and "\nSTARS 5/6/7\n"
  // Counted in the whole text, where two lines come before badLines, so its first line is 3.
  int32_t line;
  std::string message;
};
void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}
class ReaderStopTest : public LevelReaderTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ReaderStopTest, ReportsTheLineAndKeepsWhatWasReadBefore) {
  const StopCase& c = GetParam();
  context.levelNumber = 7;
  std::optional<LevelReadError> error = Read("LIMIT 0/12\nSIZE 11/70\n" + c.badLines + "\nSTARS 5/6/7\n");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, (LevelReadError{7, c.line, c.message}));
  EXPECT_EQ(LevelData::LimitAmount(), 12.f);
  EXPECT_EQ(context.maxCols, 11);
  // The 0 is left from the reset. In StarsOverflow the failing line itself starts with 1, so this
  // also shows that a STARS line with a bad number does not store its first one.
  EXPECT_EQ(LevelData::star1, 0) << "nothing after the stop is read";
}

// A row piece is judged by its first character: a 0 with a carriage return behind it reads as 0,
// but a carriage return standing alone is a piece of its own and stops the reading. A keyword with
// a blank before it is taken for a map cell. Empty parts between slashes do not count as numbers.
INSTANTIATE_TEST_SUITE_P(
    BrokenTexts, ReaderStopTest,
    ::testing::Values(
        StopCase{"ModeNotANumber", "MODE x", 3, "MODE: \"x\" is not a decimal integer"},
        StopCase{"SizeWithOneNumber", "SIZE 11", 3, "SIZE needs 2 numbers separated by \"/\", found 1"},
        StopCase{"LimitWithEmptyPart", "LIMIT 0/", 3, "LIMIT needs 2 numbers separated by \"/\", found 1"},
        StopCase{"ColorLimitWithNothing", "COLOR LIMIT  ", 3, "COLOR LIMIT needs a number, found 0"},
        StopCase{"StarsOverflow", "STARS 1/2/99999999999", 3,
                 "STARS: \"99999999999\" is not a decimal integer"},
        StopCase{"LetterInARow", "1 1 a 1", 3, "map row 1, cell 3: \"a\" is not a decimal digit"},
        StopCase{"KeywordNotAtTheFirstCharacter", "0 0\n MODE 1", 4,
                 "map row 2, cell 1: \"MODE\" is not a decimal digit"},
        StopCase{"LineOfACarriageReturnAlone", "0 0\r\n\r\n0 0", 4,
                 "map row 2, cell 1: \"\\r\" is not a decimal digit"},
        StopCase{"BlankBeforeTheCarriageReturn", "0 0 \r\n0 0", 3,
                 "map row 1, cell 3: \"\\r\" is not a decimal digit"},
        StopCase{"NegativeCode", "0 -1", 3, "map row 1, cell 2: \"-1\" is not a decimal digit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelReaderTest, KeywordNumbersMayCarrySignsAndBlanksAndExtraPartsAreNotRead) {
  // The fourth STARS part is not parsed, so its x is no error. MODE 2MODE leaves 2 once both
  // occurrences of the keyword are taken out.
  ASSERT_EQ(Read("STARS  +10 / 20/ 30 /x\nSIZE 11/70/9\nMODE 2MODE\n"), std::nullopt);
  EXPECT_EQ(LevelData::star1, 10);
  EXPECT_EQ(LevelData::star2, 20);
  EXPECT_EQ(LevelData::star3, 30);
  EXPECT_EQ(context.maxCols, 11);
  EXPECT_EQ(LevelData::mode, ModeGame::Rounded) << "the keyword is removed wherever it occurs";
}

// A cell outside the 11 x 70 table is never written: the reading stops there and names the line.
struct OutsideCase {
  const char* name;
  std::function<std::string()> text;
  int32_t line;
  std::string message;
  std::vector<size_t> untouched;  // map entries a careless write would have hit
};
void PrintTo(const OutsideCase& c, std::ostream* os) {
  *os << c.name;
}
class OutsideTheTableTest : public LevelReaderTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideTheTableTest, StopsWithoutWritingOutsideTheTable) {
  const OutsideCase& c = GetParam();
  std::optional<LevelReadError> error = Read(c.text());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, c.line);
  EXPECT_EQ(error->message, c.message);
  for (size_t index : c.untouched) EXPECT_EQ(LevelData::map[index], 0) << "entry " << index;
}

std::string SeventyRowsOf(char code, std::string extraRow) {
  LevelTextBuilder level;
  for (std::string& row : level.rows) row = RowOf(code);
  level.rows.push_back(std::move(extraRow));
  return level.Text();
}

// HugeSize and NegativeSize get through their first row, whose first cell has index 0 whatever the
// stride. The second row would start at 2147483647 or at -1, so both ends of the table are
// covered.
INSTANTIATE_TEST_SUITE_P(
    Rows, OutsideTheTableTest,
    ::testing::Values(
        OutsideCase{"SeventyFirstRow", [] { return SeventyRowsOf('0', RowOf('3')); }, 76,
                    "map row 71 is beyond the 70 rows of the field"},
        OutsideCase{"OverLongLastRow",
                    [] {
                      LevelTextBuilder level;
                      // Counted from 0, a cell goes to row * 11 + cell: 69 * 11 + 11 = 770, one
                      // past the last entry. In an earlier row the extra cell would still fall
                      // inside the table.
                      level.rows[69] = RowOf('3', 12);
                      return level.Text();
                    },
                    75, "map row 70, cell 12 lies outside the 11 x 70 table (SIZE gives 11 columns)"},
        OutsideCase{"WideSize",
                    [] {
                      LevelTextBuilder level;
                      // The width itself is not refused; the reading stops at the first cell that
                      // does not fit. With a stride of 12, rows[64] starts at 768, so two cells
                      // fit and the third would be entry 770.
                      level.header[1] = "SIZE 12/70";
                      return level.Text();
                    },
                    70, "map row 65, cell 3 lies outside the 11 x 70 table (SIZE gives 12 columns)"},
        OutsideCase{"HugeSize", [] { return std::string("SIZE 2147483647/70\n0\n0\n"); }, 3,
                    "map row 2, cell 1 lies outside the 11 x 70 table (SIZE gives 2147483647 columns)"},
        OutsideCase{"NegativeSize", [] { return std::string("SIZE -1/70\n1\n1\n"); }, 3,
                    "map row 2, cell 1 lies outside the 11 x 70 table (SIZE gives -1 columns)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A 12th cell is stored where the row stride puts it, the first cell of the next row, and that row's own
// first cell overwrites it: the level reads to its end and plays as written.
TEST_F(LevelReaderTest, ATwelfthCellIsOverwrittenByTheNextRow) {
  // CheckLevelText reports such a row as a problem (case ATwelfthCell), while the reader accepts
  // it.
  LevelTextBuilder level;
  level.rows[0] = RowOf('3', 11) + " 4";
  level.rows[1] = RowOf('2');
  EXPECT_EQ(Read(level.Text()), std::nullopt);
  EXPECT_EQ(LevelData::map[10], 3);
  EXPECT_EQ(LevelData::map[11], 2) << "the next row wrote over the extra cell";
  EXPECT_EQ(LevelData::map[12], 2);

  // With nothing after it, the extra cell keeps its place at the start of the second row.
  EXPECT_EQ(Read("SIZE 11/70\n0 0 0 0 0 0 0 0 0 0 0 4\n"), std::nullopt);
  EXPECT_EQ(LevelData::map[11], 4);
}

TEST_F(LevelReaderTest, ASeventyFirstRowLeavesTheSeventyRowsAsRead) {
  ASSERT_TRUE(Read(SeventyRowsOf('2', RowOf('3'))).has_value());
  // The row is refused before its first cell is stored, so no 3 may appear anywhere.
  for (int32_t code : LevelData::map) ASSERT_EQ(code, 2);
}

// Loading by level number through the game's resource lookup.
class LoadDataFromLocalTest : public LevelReaderTest {
 protected:
  // A lookup that fails the first `failures` times it is asked.
  LevelTextLoader Loader(std::string text, int failures) {
    // The text is copied into the lambda, which outlives this call; the fixture is held by
    // pointer, so the loader must not be used after it is gone.
    return [this, text, failures](const std::string& path) -> std::optional<std::string> {
      // Recorded first, so size() includes the current call: with failures = 1 the first call sees
      // 1 <= 1 and fails, the second sees 2 and returns the text.
      asked.push_back(path);
      if (static_cast<int>(asked.size()) <= failures) return std::nullopt;
      return text;
    };
  }
  std::vector<std::string> asked;
};

TEST_F(LoadDataFromLocalTest, ALookupThatFailsOnceIsTriedAgainOnTheSamePath) {
  EXPECT_EQ(LoadDataFromLocal(7, Loader("MODE 2\n", 1), context, random), std::nullopt);
  EXPECT_EQ(asked, (std::vector<std::string>{"Levels/7", "Levels/7"}));
  EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
}

TEST_F(LoadDataFromLocalTest, AMissingTextIsReportedAfterTheSecondTry) {
  LogCapture log;
  std::optional<LevelReadError> error =
      LoadDataFromLocal(LevelToOpen(0), Loader("MODE 2\n", 2), context, random);
  EXPECT_EQ(error, (LevelReadError{1, 0, "level text not found"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"Levels/1", "Levels/1"}))
      << "a profile without a level opens level 1";
  EXPECT_TRUE(log.Contains("Levels/1: level text not found"));
  EXPECT_EQ(LevelData::mode, ModeGame::Vertical);
}

TEST_F(LoadDataFromLocalTest, ABrokenTextIsLoggedWithItsPathAndLine) {
  LogCapture log;
  std::optional<LevelReadError> error =
      LoadDataFromLocal(12, Loader("MODE 1\nSTARS 1/2\n", 0), context, random);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, 2);
  EXPECT_TRUE(log.Contains("Levels/12:2: STARS needs 3 numbers"));
  // MODE 1 came before the stop and stays applied, so a caller that gets an error cannot count on
  // LevelData being unchanged.
  EXPECT_EQ(LevelData::mode, ModeGame::Animals);
}

}  // namespace
}  // namespace qv
