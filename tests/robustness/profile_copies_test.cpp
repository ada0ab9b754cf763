// Two copies of the game on one profile, and profiles that cannot be read: whatever happens, no progress
// is lost and the player is told on screen. The copies are real processes (fork), killed without warning.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/notice.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "runtime/host.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using qv::testing::ReadFile;
using qv::testing::TempDir;
using qv::testing::WriteFile;

class ProfileCopiesRobustness : public ::testing::Test {
 protected:
  void SetUp() override { SetLogToStderr(false); }
  void TearDown() override { SetLogToStderr(true); }
  Prefs OpenFile() const { return Prefs(std::make_shared<FilePrefsBacking>(file)); }

  TempDir dir;
  std::filesystem::path file = dir / "prefs.txt";
};

// Every save of a writer is one consistent set: each key carries the writer's mark and its counter.
constexpr int kKeys = 30;

void WriteSet(Prefs& prefs, int mark, int counter) {
  prefs.SetInt("mark", mark);
  prefs.SetInt("counter", counter);
  for (int k = 0; k < kKeys; ++k)
    prefs.SetString("text " + std::to_string(k),
                    std::string(200 + k, 'a' + static_cast<char>(mark)) + std::to_string(counter));
}

bool IsConsistent(const Prefs& prefs) {
  if (prefs.values().size() != 2 + kKeys) return false;
  int mark = prefs.GetInt("mark", -1), counter = prefs.GetInt("counter", -1);
  for (int k = 0; k < kKeys; ++k)
    if (prefs.GetString("text " + std::to_string(k)) !=
        std::string(200 + k, 'a' + static_cast<char>(mark)) + std::to_string(counter))
      return false;
  return true;
}

// A copy of the game that saves as fast as it can; it tells the parent when it has made its first attempt.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int mark, int readyFd) {
  Prefs prefs(std::make_shared<FilePrefsBacking>(file));
  const pid_t parent = ::getppid();
  for (int counter = 1; counter < 1000000 && ::getppid() == parent; ++counter) {
    WriteSet(prefs, mark, counter);
    prefs.Save();  // the copy that does not own the profile is refused: it goes on playing
    if (counter == 1 && ::write(readyFd, "x", 1) != 1) ::_exit(4);
  }
  ::_exit(0);
}

pid_t StartWriter(const std::filesystem::path& file, int mark) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    SaveForever(file, mark, ready[1]);
  }
  ::close(ready[1]);
  char byte = 0;
  bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  return started ? child : -1;
}

bool Kill(pid_t child) {
  int status = 0;
  return ::kill(child, SIGKILL) == 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

TEST_F(ProfileCopiesRobustness, TwoCopiesSavingAtOnceAndKilledNeverBreakTheProfile) {
  {
    Prefs prefs = OpenFile();
    WriteSet(prefs, 0, 0);
    ASSERT_TRUE(prefs.Save());
  }
  Random random(20261225);
  for (int round = 0; round < 40; ++round) {
    pid_t first = StartWriter(file, 1 + round % 2);
    pid_t second = StartWriter(file, 2 - round % 2);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ::usleep(static_cast<useconds_t>(random.Range(0, 3000)));
    ASSERT_TRUE(Kill(first));
    ASSERT_TRUE(Kill(second));
    LogCapture log;
    Prefs after = OpenFile();
    ASSERT_FALSE(log.Contains("warning")) << "round " << round << ": " << log.lines().front();
    ASSERT_TRUE(IsConsistent(after)) << "round " << round << ": a broken or mixed set was read";
  }
}

TEST_F(ProfileCopiesRobustness, ASecondCopyPlaysFromTheProfileButNeverSavesOverIt) {
  {
    Prefs prefs = OpenFile();
    prefs.SetInt("Gems", 7);
    ASSERT_TRUE(prefs.Save());
  }
  const std::string saved = ReadFile(file);
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t owner = ::fork();
  ASSERT_GE(owner, 0);
  if (owner == 0) {  // the first copy: owns the profile until the parent is done
    Prefs prefs(std::make_shared<FilePrefsBacking>(file));
    char byte = 0;
    if (::write(ready[1], "x", 1) != 1 || ::read(done[0], &byte, 1) != 1) ::_exit(1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  {
    LogCapture log;
    Prefs second = OpenFile();
    EXPECT_EQ(second.GetInt("Gems"), 7);
    std::vector<std::string> told;
    second.SetProblemListener([&](const std::string& problem) { told.push_back(problem); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Another copy of Quorvex is running"), std::string::npos) << told[0];
    second.SetInt("Gems", 0);
    EXPECT_FALSE(second.Save());
    EXPECT_EQ(ReadFile(file), saved);

    // The player sees it in the game too.
    runtime::HostOptions options;
    options.userDataDir = dir.path().string();
    runtime::Host host(options);
    EXPECT_NE(PlayerNotice::Shown(host.scene()).find("Another copy"), std::string::npos);
    EXPECT_FALSE(host.prefs().Save());
  }
  ASSERT_EQ(::write(done[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(owner, &status, 0), owner);
  EXPECT_EQ(ReadFile(file), saved);
  Prefs afterwards = OpenFile();  // the lock went with the first copy
  afterwards.SetInt("Gems", 8);
  EXPECT_TRUE(afterwards.Save());
}

// The game's own start: a profile that cannot be read is shown on screen, and it is still there afterwards.
TEST_F(ProfileCopiesRobustness, AProfileThatCannotBeReadIsShownOnScreenAndKept) {
  std::filesystem::create_directories(file / "photos");
  WriteFile(file / "photos" / "kept.txt", "mine");
  {
    runtime::HostOptions options;
    options.userDataDir = dir.path().string();
    runtime::Host host(options);
    EXPECT_NE(PlayerNotice::Shown(host.scene()).find("Progress cannot be read"), std::string::npos)
        << PlayerNotice::Shown(host.scene());
    host.prefs().SetInt("Lauched", 1);
    EXPECT_FALSE(host.prefs().Save());
    host.RunFrame(PlayerNotice::kShownSeconds + 1);  // a long frame is clamped; the banner stays a while
    EXPECT_FALSE(PlayerNotice::Shown(host.scene()).empty());
  }
  EXPECT_EQ(ReadFile(file / "photos" / "kept.txt"), "mine");
}

// No folder for the player's data at all: the game plays from memory, and says that nothing is kept.
TEST_F(ProfileCopiesRobustness, NoFolderForThePlayersDataIsShownOnScreen) {
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  {
    runtime::Host host(runtime::HostOptions{});
    EXPECT_NE(PlayerNotice::Shown(host.scene()).find("Progress cannot be saved"), std::string::npos);
  }
  if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
  if (!xdg.empty()) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace
}  // namespace qv
