/*
 * Checks the options of the play command, the numbering of screenshots and the tests for a usable
 * display. The parser and the display checks share one convention: nullopt means that all is well,
 * and a value is the reason for a refusal. The parser fills the PlayOptions passed to it, so the
 * fields are compared only after an asserted success.
 */
#include "app/play_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "runtime/display_check.h"
#include "runtime/screenshots.h"

namespace qv::app {
namespace {

TEST(PlayOptions, ParsedAndRejected) {
  PlayOptions o;
  ASSERT_EQ(
      ParsePlayOptions(
          {"--level", "12", "--dev", "--data", "d", "--data-dir", "u", "--seed", "5", "--scene", "menu"}, o),
      std::nullopt);
  EXPECT_EQ(o.level, 12);
  EXPECT_TRUE(o.dev);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.userDataDir, "u");
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 5u);
  EXPECT_EQ(o.scene, "menu");

  PlayOptions defaults;
  ASSERT_EQ(ParsePlayOptions({}, defaults), std::nullopt);
  EXPECT_EQ(defaults.scene, "menu");
  EXPECT_FALSE(defaults.seedGiven);

  // The first case gives a level and the menu scene and keeps the menu, so a scene that is named
  // wins over the one a level implies.
  PlayOptions level;
  ASSERT_EQ(ParsePlayOptions({"--level", "3"}, level), std::nullopt);
  EXPECT_EQ(level.scene, "game") << "a level given alone is played in the game scene";

  // In order: a level below 1, a level that is no number, a missing value, a negative seed, an
  // empty scene name and an unknown option.
  for (Args bad : std::vector<Args>{{"--level", "0"},
                                    {"--level", "x"},
                                    {"--level"},
                                    {"--seed", "-3"},
                                    {"--scene", ""},
                                    {"--fullscreen"}}) {
    PlayOptions ignored;
    EXPECT_TRUE(ParsePlayOptions(bad, ignored).has_value()) << bad[0];
  }
}

TEST(PlayOptions, ScreenshotsTakeTheNextFreeNumber) {
  // The process id keeps parallel runs apart, and the removal clears leftovers that would shift
  // the numbers.
  auto dir = std::filesystem::temp_directory_path() / ("qv-shots-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  EXPECT_EQ(runtime::NextScreenshotPath(dir), dir / "screenshots" / "quorvex-1.png");
  // Asking for a path also creates the folder, which the files written below rely on.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "screenshots"));
  std::ofstream(dir / "screenshots" / "quorvex-1.png") << "x";
  std::ofstream(dir / "screenshots" / "quorvex-3.png") << "x";
  // With 1 and 3 taken the answer is 2, not 4: gaps are filled first.
  EXPECT_EQ(runtime::NextScreenshotPath(dir), dir / "screenshots" / "quorvex-2.png");
  std::filesystem::remove_all(dir);
}

TEST(PlayOptions, NoDisplayVariablesMeansNoDisplay) {
  // Copied into a string because the pointer from getenv may not survive the changes to the
  // environment below.
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_TRUE(runtime::MissingDisplayReason().has_value());
  // The test starts no display server for this name; setting the variable is enough to pass the
  // check.
  setenv("DISPLAY", ":99", 1);
  EXPECT_EQ(runtime::MissingDisplayReason(), std::nullopt);
  if (display.empty())
    unsetenv("DISPLAY");
  else
    setenv("DISPLAY", display.c_str(), 1);
}

TEST(PlayOptions, AnInvisibleVideoDriverIsNoWindowUnlessAskedForByName) {
  EXPECT_EQ(runtime::NoRealWindowReason("x11", ""), std::nullopt);
  EXPECT_EQ(runtime::NoRealWindowReason("wayland", ""), std::nullopt);
  EXPECT_EQ(runtime::NoRealWindowReason("KMSDRM", ""), std::nullopt);
  for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
    auto reason = runtime::NoRealWindowReason(invisible, "");
    ASSERT_TRUE(reason.has_value()) << invisible;
    EXPECT_NE(reason->find(invisible), std::string::npos) << *reason;
    EXPECT_EQ(runtime::NoRealWindowReason(invisible, invisible), std::nullopt);
    // The exception needs matching names: asking for x11 and ending up with "dummy" is still
    // refused.
    EXPECT_TRUE(runtime::NoRealWindowReason(invisible, "x11").has_value());
  }
}

}  // namespace
}  // namespace qv::app
