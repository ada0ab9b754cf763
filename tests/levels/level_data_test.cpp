/*
 * Feeds level texts to the static level store through loader callbacks, so no level file is read,
 * and checks what ends up in its fields. A loader receives a path such as "Levels/9" and returns
 * the text or nothing, which lets the tests count calls and play a missing or broken level.
 * Because the store is shared, the fixture resets it before each test. The colour names are plain
 * conversions and need no fixture.
 */
#include "levels/level_data.h"

#include <gtest/gtest.h>

#include "levels/level_text_fixtures.h"
#include "platform/log.h"

namespace qv {
namespace {

// Stderr logging is off during a test because some tests provoke load errors on purpose; TearDown
// turns it on again for the tests that follow.
class LevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelData::Reset();
    SetLogToStderr(false);
  }
  void TearDown() override { SetLogToStderr(true); }
};

// Negative amounts are stored as zero, fractions such as -0.5 included, while 7.5 is kept without
// rounding.
TEST_F(LevelDataTest, LimitAmountNeverStoresBelowZero) {
  for (auto [written, stored] : {std::pair{-3.f, 0.f}, {-0.5f, 0.f}, {0.f, 0.f}, {7.5f, 7.5f}}) {
    LevelData::SetLimitAmount(written);
    EXPECT_EQ(LevelData::LimitAmount(), stored) << "written " << written;
  }
}

// The map screen's lookup reads the mode alone: colours are emptied, everything else stays.
class GetTargetTest : public LevelDataTest, public ::testing::WithParamInterface<std::pair<int, Target>> {};

TEST_P(GetTargetTest, ReadsOnlyTheModeOfTheLevelText) {
  auto [mode, target] = GetParam();
  fixtures::LevelTextBuilder level;
  level.header[0] = "MODE " + std::to_string(mode);
  level.rows[3] = "0 7 0 0 0 0 0 0 0 0 0";
  // A colour is put in first, so that finding the dictionary empty afterwards shows that the
  // lookup cleared it.
  LevelData::colorsDict = {{0, BallColor::green}};
  std::vector<std::string> asked;
  auto loader = [&](const std::string& path) -> std::optional<std::string> {
    asked.push_back(path);
    return level.Text();
  };

  EXPECT_EQ(LevelData::GetTarget(9, loader), target);
  // The comparison covers the number of calls as well: a text found at the first attempt is not
  // asked for again.
  EXPECT_EQ(asked, std::vector<std::string>{"Levels/9"});
  EXPECT_EQ(LevelData::mode, static_cast<ModeGame>(mode));
  EXPECT_TRUE(LevelData::colorsDict.empty());
  EXPECT_EQ(LevelData::star1, 0);
  EXPECT_EQ(LevelData::LimitAmount(), 40.f);
  EXPECT_EQ(LevelData::map[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, GetTargetTest,
                         ::testing::Values(std::pair{0, Target::Top}, std::pair{1, Target::Cherry},
                                           std::pair{2, static_cast<Target>(2)}));

// A failed load is reported by the return value and the log, and it does not restore or reset the
// mode.
TEST_F(LevelDataTest, AMissingOrBrokenTextLeavesTheModeAndSaysSo) {
  LevelData::mode = ModeGame::Animals;
  LogCapture log;
  int calls = 0;
  auto missing = [&](const std::string&) -> std::optional<std::string> {
    ++calls;
    return std::nullopt;
  };
  EXPECT_FALSE(LevelData::LoadLevel(4, missing));
  // Read the count before GetTarget, which uses the same loader and would add to it.
  EXPECT_EQ(calls, 2) << "one retry on the same path";
  // With no text to read, the target comes from the mode already stored: Animals gives Cherry.
  EXPECT_EQ(LevelData::GetTarget(4, missing), Target::Cherry);
  EXPECT_TRUE(log.Contains("Levels/4: level text not found"));

  auto broken = [](const std::string&) -> std::optional<std::string> {
    return "SIZE 11/70\nMODE 2\nMODE two\n";
  };
  EXPECT_FALSE(LevelData::LoadLevel(5, broken));
  EXPECT_TRUE(log.Contains("Levels/5:3: MODE: \"two\" is not a decimal integer"));
  EXPECT_EQ(LevelData::mode, ModeGame::Rounded) << "the MODE line before the broken one was read";
}

// Each name must survive the way there and back, since the same strings serve as object tags.
TEST(BallColor, NamesAreTheTagsAndReadBack) {
  const std::vector<std::pair<BallColor, std::string_view>> names = {{BallColor::blue, "blue"},
                                                                     {BallColor::green, "green"},
                                                                     {BallColor::red, "red"},
                                                                     {BallColor::violet, "violet"},
                                                                     {BallColor::yellow, "yellow"},
                                                                     {BallColor::random, "random"},
                                                                     {BallColor::centerball, "centerball"},
                                                                     {BallColor::light, "light"},
                                                                     {BallColor::cloud, "cloud"}};
  for (auto [color, name] : names) {
    EXPECT_EQ(ColorName(color), name);
    EXPECT_EQ(ColorFromName(name), color);
  }
  // The two directions fail differently: a value without a name gives an empty string, while an
  // unknown name, the empty one included, gives no colour.
  EXPECT_EQ(ColorName(static_cast<BallColor>(10)), "");
  EXPECT_EQ(ColorFromName("Blue"), std::nullopt) << "tags compare case-sensitively";
  EXPECT_EQ(ColorFromName(""), std::nullopt);
}

}  // namespace
}  // namespace qv
