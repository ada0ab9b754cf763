// `quorvex sim` fed what no script should send: absurd numbers, broken quoting, bytes that are no text,
// names of nothing, and thousands of random lines built from the protocol's own words. Every line gets
// exactly one JSON answer, no wait runs past the frame limit of one command, and the session goes on.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim_protocol.h"
#include "platform/random.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using Json = nlohmann::json;

class SimRobustness : public ::testing::Test {
 protected:
  SimRobustness() {
    options.prefs = (dir / "prefs.txt").string();
    sim = std::make_unique<app::SimSession>(options);
  }
  // The one answer to a line, parsed; fails the test when there is none or it is no JSON object.
  Json Answer(const std::string& line) {
    std::optional<std::string> answer = sim->Execute(line);
    EXPECT_TRUE(answer.has_value()) << QuoteForMessage(line);
    if (!answer) return Json();
    EXPECT_EQ(answer->find('\n'), std::string::npos) << QuoteForMessage(line);
    Json parsed = Json::parse(*answer, nullptr, false);
    EXPECT_TRUE(parsed.is_object()) << QuoteForMessage(line) << " answered " << *answer;
    return parsed;
  }
  uint64_t Frame() { return Answer("state")["frame"].get<uint64_t>(); }
  static std::string QuoteForMessage(const std::string& line) {
    return Json(line).dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  testing::TempDir dir;
  app::SimOptions options;
  std::unique_ptr<app::SimSession> sim;
};

TEST_F(SimRobustness, HostileLinesEachGetOneAnswerAndRunNoEndlessWait) {
  const std::vector<std::string> lines = {"frames 1e999",
                                          "frames -1",
                                          "frames 99999999999999999999",
                                          "frames 0x10",
                                          "seconds nan",
                                          "seconds inf",
                                          "seconds -0.5",
                                          "seconds 1e300",
                                          "until",
                                          "until Playing -1",
                                          "until Playing nan",
                                          "until Playing 1e12",
                                          "until Playing 1e19",
                                          "until Playing 1e308",
                                          "until NoSuchState",
                                          "until \"\"",
                                          "until Playing 1 2",
                                          "pointer down nan 0",
                                          "pointer sideways 0 0",
                                          "pointer down 1e39 -1e39",
                                          "tap inf inf",
                                          "tap 1e308 -1e308",
                                          "shoot 0",
                                          "shoot nan nan",
                                          "click",
                                          "click \"\"",
                                          "click \"never closed",
                                          "click \"bad \\q\"",
                                          "key escape sideways",
                                          "key F13 down",
                                          "key",
                                          "pref",
                                          "pref get",
                                          "pref set K int 99999999999",
                                          "pref set K int -2147483649",
                                          "pref set K float 1e39",
                                          "pref set K float nan",
                                          "pref set K bool 1",
                                          "pref set \"\" string \"\"",
                                          "pref save now",
                                          "screenshot",
                                          "screenshot /no/such/folder/shot.png",
                                          "screenshot \"\"",
                                          "scene",
                                          "scene ../../etc/passwd",
                                          "scene \"\"",
                                          "state extra",
                                          "sounds 1",
                                          "log 2",
                                          "quit now",
                                          std::string("frames\0 1", 9),
                                          "\xff\xfe\xfd",
                                          "frames \xc3\x28",
                                          std::string(100000, 'x'),
                                          "\"" + std::string(5000, '\\') + "\"",
                                          "#",
                                          "   # only a comment"};
  ASSERT_TRUE(Answer("scene game").contains("ok"));
  for (const std::string& line : lines) {
    std::optional<std::string> answer = sim->Execute(line);
    if (line.find_first_not_of(" ") == std::string::npos || line.find_first_not_of(" ") == line.find('#')) {
      EXPECT_FALSE(answer.has_value()) << "a comment gets no answer";
      continue;
    }
    ASSERT_TRUE(answer.has_value()) << QuoteForMessage(line);
    Json parsed = Json::parse(*answer, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << QuoteForMessage(line) << " -> " << *answer;
    // An empty key is a key; the rest is refused (a point off the screen too: no finger is there).
    bool mayBeTaken = line.starts_with("pref set \"\"");
    if (!mayBeTaken) {
      EXPECT_TRUE(parsed.contains("error")) << QuoteForMessage(line) << " -> " << *answer;
    }
  }
  EXPECT_FALSE(sim->quitRequested());
  Json state = Answer("state");
  EXPECT_EQ(state["scene"], "game");
  EXPECT_LT(state["frame"].get<uint64_t>(), 60u * 60) << "no line ran a long wait";
}

// A command refused for its numbers says what it takes, and a refused shot leaves the level as playable as
// it was: the next shot flies.
TEST_F(SimRobustness, RefusedNumbersAreNamedAndLeaveTheLevelPlayable) {
  struct Refusal {
    const char* line;
    const char* says;
  };
  const std::vector<Refusal> refusals = {
      {"shoot 1e30 1e30", "off the screen: a finger reaches x -3.99"},
      {"shoot 3e38 0", "off the screen"},
      {"shoot 0 -7.2", "y -7.1..7.1"},
      {"tap 5 0", "off the screen"},
      {"pointer down 0 1e30", "off the screen"},
      {"clock set 1e308", "takes 0 .. 253402300799 (seconds from 1970 to the end of 9999), not 1e+308"},
      {"clock advance -1e20", "not -1e+20"},
      {"seconds 1e308", "from 0 to 166666.6667"},
      {"until Playing 1e308", "at most 166666.6667 s"},
      {"until Playing -1", "MAX_S a number of seconds, 0 or more"},
  };
  ASSERT_TRUE(Answer("scene game").contains("ok"));
  ASSERT_EQ(Answer("until PreTutorial")["state"], "PreTutorial");
  ASSERT_TRUE(Answer("click Close").contains("ok"));
  for (const Refusal& r : refusals) {
    Json answer = Answer(r.line);
    ASSERT_TRUE(answer.contains("error")) << r.line << " -> " << answer.dump();
    EXPECT_NE(answer["error"].get<std::string>().find(r.says), std::string::npos)
        << r.line << " -> " << answer.dump();
  }
  Json shot = Answer("shoot 0 3");
  ASSERT_TRUE(shot.contains("turn")) << shot.dump();
  EXPECT_EQ(Answer("shoot 4 3").contains("turn"), true) << "the side of the screen is still on it";
}

// `until none` waits for no level to run: it is reached on the map, and refused while a level plays on.
TEST_F(SimRobustness, UntilNoneIsReachedWhenNoLevelRuns) {
  ASSERT_TRUE(Answer("scene game").contains("ok"));
  Json playing = Answer("until none 1");
  ASSERT_TRUE(playing.contains("error"));
  EXPECT_NE(playing["error"].get<std::string>().find("not \"none\""), std::string::npos) << playing.dump();
  ASSERT_TRUE(Answer("scene map").contains("ok"));
  Json none = Answer("until none");
  EXPECT_FALSE(none.contains("error")) << none.dump();
  EXPECT_EQ(none["scene"], "map");
}

// Random lines from the protocol's words and absurd numbers, seeded: any failure repeats with the same seed.
TEST_F(SimRobustness, ThousandsOfRandomLinesNeverCrashOrHang) {
  static constexpr std::array<const char*, 16> kCommands = {
      "scene", "frames", "seconds",    "until", "pointer", "tap", "shoot",      "click",
      "key",   "pref",   "screenshot", "state", "sounds",  "log", "scene game", "bogus"};
  static constexpr std::array<const char*, 26> kWords = {
      "0",   "1",   "-1",   "0.5",     "3",       "1e9",      "1e19",  "-1e308", "nan",
      "inf", "x",   "\"\"", "\"a b\"", "Playing", "GameOver", "down",  "up",     "move",
      "set", "get", "int",  "float",   "string",  "escape",   "Close", "game"};
  Random random(20261225);
  const uint64_t start = Frame();
  int answered = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string line = kCommands[static_cast<size_t>(random.Range(0, static_cast<int>(kCommands.size())))];
    for (int w = random.Range(0, 5); w > 0; --w)
      line.append(" ").append(kWords[static_cast<size_t>(random.Range(0, static_cast<int>(kWords.size())))]);
    if (line.rfind("pref save", 0) == 0 || line.rfind("screenshot", 0) == 0)
      continue;  // the disk is not under test
    Json answer = Answer(line);
    ASSERT_TRUE(answer.is_object()) << line;
    ++answered;
  }
  EXPECT_GT(answered, 2500);
  // 3000 lines with waits of at most a few seconds each: far below what one unbounded wait would run.
  EXPECT_LT(Frame() - start, 3000u * 60 * 31);
}

}  // namespace
}  // namespace qv
