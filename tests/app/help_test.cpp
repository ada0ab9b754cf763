// Every subcommand answers --help with its options on stdout and exit 0, and an unknown option names the
// subcommand's --help.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What one run printed and its exit status, or -1 when the process did not exit normally.
struct CommandRun {
  std::string out, err;
  int exitCode;
};

// Runs the binary through the shell and reads both streams back from files in dir, which the next
// run overwrites. The display variables are removed so that the result does not depend on a
// desktop, and input from /dev/null gives end of file instead of a wait. The arguments are not
// quoted, so the shell splits them into words.
CommandRun Quorvex(const fs::path& dir, const std::string& arguments) {
  std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + QV_BINARY + "' " + arguments +
                        " < /dev/null > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  int raw = std::system(command.c_str());
  auto read = [](const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  };
  // A real exit status is 0 to 255, so -1 cannot be mistaken for one.
  return {read(dir / "out"), read(dir / "err"), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

TEST(CommandHelp, EverySubcommandListsItsOptionsAndPointsToThemOnABadOne) {
  qv::testing::TempDir dir;
  struct Case {
    const char* command;
    const char* anOption;  // one option its help must list
  };
  for (const Case& c : {Case{"play", "--lang"}, Case{"sim", "--prefs"}, Case{"levels", "check DIR"},
                        Case{"bot", "--range"}, Case{"bench", "--window"}}) {
    CommandRun help = Quorvex(dir.path(), std::string(c.command) + " --help");
    EXPECT_EQ(help.exitCode, 0) << c.command << ": " << help.err;
    EXPECT_NE(help.out.find(std::string("usage: quorvex ") + c.command), std::string::npos) << help.out;
    EXPECT_NE(help.out.find(c.anOption), std::string::npos) << c.command << ":\n" << help.out;

    CommandRun bad = Quorvex(dir.path(), std::string(c.command) + " --no-such-option");
    // Exactly 2 is required, so a crash or a general failure with status 1 does not pass as a
    // refused option.
    EXPECT_EQ(bad.exitCode, 2) << c.command;
    EXPECT_NE(bad.err.find(std::string("quorvex ") + c.command + " --help"), std::string::npos)
        << c.command << ":\n" << bad.err;
  }
}

}  // namespace
