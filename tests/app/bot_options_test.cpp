/*
 * Feeds argument lists to the parser, which fills the struct it is given and answers nullopt, or
 * answers with something else when it refuses. Accepted lists are checked field by field, refused
 * ones only for being refused.
 */
#include "app/bot_options.h"

#include <gtest/gtest.h>

namespace qv::app {
namespace {

TEST(BotOptionsTest, ReadsEveryOption) {
  BotOptions o;
  ASSERT_EQ(ParseBotOptions({"--levels", "/tmp/lv", "--range", "3-7", "--runs", "5", "--seed", "42", "--aim",
                             "random", "--jobs", "4", "--json", "--boosts"},
                            o),
            std::nullopt);
  EXPECT_EQ(o.levelsDir, "/tmp/lv");
  EXPECT_EQ(o.firstLevel, 3);
  EXPECT_EQ(o.lastLevel, 7);
  EXPECT_EQ(o.runs, 5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.aim, bot::AimKind::Random);
  EXPECT_EQ(o.jobs, 4);
  EXPECT_TRUE(o.json);
  EXPECT_TRUE(o.boosts);
  EXPECT_FALSE(BotOptions().boosts) << "off by default: the star thresholds are set without boosts";
  BotOptions one;
  // A single number is a range of one level, so both ends become 12.
  ASSERT_EQ(ParseBotOptions({"--range", "12"}, one), std::nullopt);
  EXPECT_EQ(one.firstLevel, 12);
  EXPECT_EQ(one.lastLevel, 12);
}

TEST(BotOptionsTest, RefusesWhatItCannotPlay) {
  // Covers a reversed range, a level below 1, text for a number, a count of zero, a missing value,
  // a negative seed, an unknown aim, an empty folder name and an unknown option.
  const std::vector<Args> bad = {{"--range", "7-3"}, {"--range", "0-2"}, {"--range", "a-b"}, {"--runs", "0"},
                                 {"--runs"},         {"--seed", "-1"},   {"--aim", "best"},  {"--jobs", "0"},
                                 {"--levels", ""},   {"--fast"}};
  for (const Args& args : bad) {
    BotOptions o;
    EXPECT_NE(ParseBotOptions(args, o), std::nullopt) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

}  // namespace
}  // namespace qv::app
