// Reading the game scene's layout from data/settings.json.
#include "scenes/game_settings.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Checks how the scene settings are read, always against a default-constructed GameSceneSettings,
// which holds the built-in layout. LoadGameSceneSettings takes a path, while
// ParseGameSceneSettings takes JSON text and the file name to show in log lines. Bad input is
// expected to leave a log line and still return usable settings, so the tests look at both the
// returned values and the captured log. Changing a built-in value compared here means changing
// data/settings.json with it.
TEST(GameSettings, TheShippedFileMatchesTheBuiltInLayout) {
  LogCapture log;
  GameSceneSettings shipped = LoadGameSceneSettings(QV_SOURCE_DIR "/data/settings.json");
  GameSceneSettings builtIn;
  // GoogleTest evaluates the streamed part only on failure, so front() is not called on an empty
  // list when the check passes.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(shipped.creator, builtIn.creator);
  EXPECT_EQ(shipped.cameraHalfHeight, builtIn.cameraHalfHeight);
  EXPECT_EQ(shipped.wallInnerX, builtIn.wallInnerX);
  EXPECT_EQ(shipped.potScores, builtIn.potScores);
}

TEST(GameSettings, ValuesInTheFileReplaceTheBuiltInOnes) {
  GameSceneSettings s = ParseGameSceneSettings(
      R"({"game": {"creator": [-3.0, 4.5], "cameraHalfHeight": 7.5, "arcadeMode": true, "potScores": [5, 9]}})",
      "settings.json");
  EXPECT_EQ(s.creator, Vec2(-3.0f, 4.5f));
  EXPECT_EQ(s.cameraHalfHeight, 7.5f);
  EXPECT_TRUE(s.arcadeMode);
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the comma
  // in {5, 9}.
  EXPECT_EQ(s.potScores, (std::vector<int>{5, 9}));
  EXPECT_EQ(s.wallInnerX, GameSceneSettings{}.wallInnerX) << "keys the file leaves out keep their defaults";
}

struct BadSettingsCase {
  const char* name;
  const char* text;
  const char* message;  // part of the logged line
};

class BadSettings : public ::testing::TestWithParam<BadSettingsCase> {};

// Each case must log exactly one line, so a single mistake may not set off further messages.
TEST_P(BadSettings, LogTheFileAndUseTheDefaults) {
  LogCapture log;
  GameSceneSettings s = ParseGameSceneSettings(GetParam().text, "data/settings.json");
  EXPECT_EQ(s.creator, GameSceneSettings{}.creator);
  EXPECT_EQ(s.cameraHalfHeight, GameSceneSettings{}.cameraHalfHeight);
  // An ASSERT, because the next check indexes lines()[0] and must not run on an empty list.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(GetParam().message), std::string::npos) << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettings,
    ::testing::Values(
        BadSettingsCase{"BrokenOnLineThree", "{\n  \"game\": {\n    \"creator\": [1, ,\n  }\n}\n",
                        "data/settings.json:3:"},
        BadSettingsCase{"Empty", "", "data/settings.json:1:"},
        BadSettingsCase{"NoGameSection", R"({"menu": {}})", "no \"game\" section"},
        BadSettingsCase{"WrongKind", R"({"game": {"creator": "top left"}})",
                        "game.creator should be a point"},
        BadSettingsCase{"TooFewPerches", R"({"game": {"spiderPerches": 2}})",
                        "game.spiderPerches = 2 is outside 6 to 64; the built-in value 6 is used"},
        BadSettingsCase{"LauncherFarAway", R"({"game": {"boxCatapult": [0, 1e9]}})",
                        "game.boxCatapult = [0, 1e+09] is outside -50 to 50; the built-in value "
                        "[0, -4.6] is used"},
        BadSettingsCase{"NoCamera", R"({"game": {"cameraHalfHeight": 0}})",
                        "game.cameraHalfHeight = 0 is outside 2 to 50"},
        BadSettingsCase{"TinyCamera", R"({"game": {"cameraHalfHeight": 1e-6}})",
                        "game.cameraHalfHeight = 1e-06 is outside"},
        BadSettingsCase{"FlatWalls", R"({"game": {"wallThickness": 0}})",
                        "game.wallThickness = 0 is outside 0.1 to 20"},
        BadSettingsCase{"NegativePotScore", R"({"game": {"potScores": [10, -5, 10]}})",
                        "game.potScores should hold 1 to 20 numbers, each 0 to 1e+06"}),
    [](const ::testing::TestParamInfo<BadSettingsCase>& info) { return std::string(info.param.name); });

TEST(GameSettings, AMissingFileIsNamed) {
  // Nothing is written into the new directory, so the path below names a file that does not exist.
  testing::TempDir dir;
  LogCapture log;
  GameSceneSettings s = LoadGameSceneSettings((dir / "settings.json").string());
  EXPECT_EQ(s.creator, GameSceneSettings{}.creator);
  EXPECT_TRUE(log.Contains("settings.json: settings file not found"));
}

}  // namespace
}  // namespace qv
