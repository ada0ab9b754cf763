// The game scene built from a settings file full of slips (a launcher a billion units away, a camera of no
// size, walls of no thickness): each is reported with the file and key, the built-in value stands, and the
// level plays as usual instead of aborting in the physics engine or on a huge sprite.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/sim_protocol.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(SettingsRobustness, AbsurdSceneSettingsAreReportedAndTheLevelPlaysOn) {
  testing::TempDir data;
  const std::filesystem::path shipped = std::filesystem::path(QV_SOURCE_DIR) / "data";
  for (const char* folder : {"art", "sounds", "Levels"})
    std::filesystem::create_directory_symlink(shipped / folder, data / folder);
  testing::WriteFile(data / "settings.json",
                     R"({"game": {"boxCatapult": [0, 1e9], "boxSecond": [-1e9, 0], "cameraHalfHeight": 1e-9,
                         "wallThickness": 0, "wallHeight": -1, "spidersHalfSpread": 1e30, "potsY": -1e12}})");
  app::SimOptions options;
  options.dataDir = data.path().string();
  app::SimSession sim(options);
  for (const char* line : {"pref set OpenLevel int 1", "scene game", "until PreTutorial 20"})
    EXPECT_EQ(sim.Execute(line)->find("error"), std::string::npos) << line;
  sim.Execute("click Close");
  EXPECT_NE(sim.Execute("until Playing 10")->find("\"Playing\""), std::string::npos);
  std::string shot = *sim.Execute("shoot 0 2");
  EXPECT_NE(shot.find("\"turn\""), std::string::npos) << shot;
  std::string log = *sim.Execute("log");
  for (const char* key : {"game.boxCatapult", "game.boxSecond", "game.cameraHalfHeight", "game.wallThickness",
                          "game.wallHeight", "game.spidersHalfSpread", "game.potsY"})
    EXPECT_NE(log.find((data / "settings.json").string() + ": " + key), std::string::npos) << key << "\n"
                                                                                           << log;
}

}  // namespace
}  // namespace qv
