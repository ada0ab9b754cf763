// `quorvex play` where DISPLAY and WAYLAND_DISPLAY name servers that are not there: SDL would fall back to a
// driver that draws nowhere, and the game would run invisibly with no way to quit. It must say so and stop.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(PlayRobustness, ADisplayThatNoServerAnswersEndsTheGameWithStatusOne) {
  testing::TempDir dir;
  // `timeout` only keeps a broken build from hanging the test run; a sound one ends at once.
  std::string command = "env -u SDL_VIDEODRIVER DISPLAY=:59731 WAYLAND_DISPLAY=quorvex-no-server-" +
                        std::to_string(::getpid()) + " XDG_RUNTIME_DIR='" + dir.path().string() +
                        "' SDL_AUDIODRIVER=dummy timeout 60 '" + QV_BINARY + "' play --data-dir '" +
                        (dir / "user").string() + "' > /dev/null 2> '" + (dir / "err").string() + "'";
  int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1) << "124 means it ran on invisibly until killed";
  std::string err = testing::ReadFile(dir / "err");
  EXPECT_NE(
      err.find("quorvex play: no display available (DISPLAY or WAYLAND_DISPLAY names no running display "
               "server"),
      std::string::npos)
      << err;
}

}  // namespace
}  // namespace qv
