// Runs the real `quorvex sim` binary on the demo scene, as a script or a bot would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status stays -1 for a process that did not exit by itself, which no real exit code can
// equal.
struct ProcessRun {
  std::string output;
  int status = -1;
};

// Feeds the script to the binary through files in dir and reads its whole output back. The seed is
// fixed, so two runs of one script can be compared. The name keeps the files of several runs
// apart.
ProcessRun RunSim(const fs::path& dir, const std::string& script, const std::string& name) {
  fs::path in = dir / (name + ".in"), out = dir / (name + ".out");
  // The temporary stream is closed at the end of this statement, so the script is on disk before
  // the shell opens it.
  std::ofstream(in) << script;
  std::string command = std::string("'") + QV_BINARY + "' sim --seed 3 < '" + in.string() + "' > '" +
                        out.string() + "' 2> '" + (dir / (name + ".err")).string() + "'";
  // system() gives a wait status, not the exit code, so it has to be unpacked with the macros
  // below.
  int raw = std::system(command.c_str());
  std::ifstream result(out);
  std::stringstream text;
  text << result.rdbuf();
  return {text.str(), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// Width and height from a PNG's IHDR chunk.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // A missing or short file gives 0 by 0, so a screenshot that was not written fails the size
  // check.
  if (in.gcount() != 24 || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  // PNG numbers have the highest byte first: the bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540. Width
  // starts at byte 16 and height at 20.
  auto be = [&](int at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           header[at + 3];
  };
  return {be(16), be(20)};
}

TEST(SimBinary, PlaysTheDemoSceneAndWritesAScreenshot) {
  fs::path dir = fs::temp_directory_path() / ("qv-sim-binary-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path shot = dir / "demo.png";
  // Ten commands and one remark. The remark gets no answer, so ten lines are expected back.
  std::string script =
      "# the demo: bubbles fall into the box\n"
      "scene demo\n"
      "seconds 2\n"
      "click DropMore\n"
      "tap 0 0\n"
      "key escape down\n"
      "frames 30\n"
      "state\n"
      "screenshot " +
      shot.string() +
      "\n"
      "sounds\n"
      "quit\n";
  ProcessRun first = RunSim(dir, script, "first");
  ASSERT_EQ(first.status, 0) << first.output;
  std::istringstream lines(first.output);
  int answers = 0;
  for (std::string line; std::getline(lines, line); ++answers) {
    // Parsed without exceptions: a line that is not JSON becomes a discarded value and fails the
    // next check with its text shown.
    nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << line;
    EXPECT_FALSE(answer.contains("error")) << line;
    // "state" is the seventh command, so its answer has index 6. A command added before it moves
    // this number.
    if (answers == 6) {
      EXPECT_EQ(answer["scene"], "demo");
      EXPECT_EQ(answer["menus"], nlohmann::json::parse(R"(["DropMore"])"));
    }
  }
  EXPECT_EQ(answers, 10);
  EXPECT_EQ(PngSize(shot), std::make_pair(540u, 960u));

  // Compares the printed answers only. The second run writes its picture to the same path, after
  // the first was measured.
  ProcessRun second = RunSim(dir, script, "second");
  EXPECT_EQ(second.output, first.output) << "the same seed and script give the same bytes";
  fs::remove_all(dir);
}

TEST(SimBinary, BadOptionsAreRefusedWithAUsageLine) {
  fs::path dir = fs::temp_directory_path() / ("qv-sim-options-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Input comes from /dev/null, so the binary could not wait for commands even if it took the
  // option.
  std::string command = std::string("'") + QV_BINARY + "' sim --fps zero < /dev/null > /dev/null 2> '" +
                        (dir / "err").string() + "'";
  int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  std::ifstream err(dir / "err");
  std::string first;
  std::getline(err, first);
  EXPECT_NE(first.find("--fps"), std::string::npos) << first;
  fs::remove_all(dir);
}

TEST(PlayBinary, WithoutADisplayItSaysSoInOneLine) {
  fs::path dir = fs::temp_directory_path() / ("qv-play-nodisplay-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // env removes the variables for the child alone, leaving the test's own environment as it was.
  std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + QV_BINARY +
                        "' play --data-dir '" + dir.string() + "' > /dev/null 2> '" + (dir / "err").string() +
                        "'";
  int raw = std::system(command.c_str());
  // A process ended by a signal counts as 0 here and so fails the check, as a normal success
  // would.
  EXPECT_NE(WIFEXITED(raw) ? WEXITSTATUS(raw) : 0, 0);
  std::ifstream err(dir / "err");
  std::stringstream text;
  text << err.rdbuf();
  // Compares all of stderr, so one more line of output would fail the test.
  EXPECT_EQ(
      text.str(),
      "quorvex play: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); try `quorvex sim` "
      "for the headless game\n");
  fs::remove_all(dir);
}

}  // namespace
