/*
 * Feeds scripts of text commands to sim sessions and compares the JSON answers, mostly against a
 * toy scene whose timing, score and buttons are fixed here. RunScript plays a script in a new
 * session and Answers splits the output into one JSON value per line, so the tests find an answer
 * by its command's position in the script. The toy game registers itself as the scene's probe,
 * through which the session reads its state and plays its turns. Other tests call the number
 * formatting, the splitting of command lines and the option parser directly, and the last one
 * carries preferences from one session to the next through a file.
 */
#include "app/sim_protocol.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/audio_source.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/answer_format.h"
#include "runtime/sim_probe.h"

namespace qv::app {
namespace {

using Json = nlohmann::json;

// A tiny stand-in game: blocked for half a second, then playing; a released shot takes a second to settle,
// pops three bubbles and rolls the seeded generator, so output depends on the seed and on frame timing.
class ToyGame : public Component, public runtime::SimProbe {
 public:
  void Awake() override { scene().SetService<runtime::SimProbe>(this); }
  // Clears the service only while it still points at this object, so a probe registered later by
  // another object is not removed with this one. Left registered, the pointer would outlive the
  // component.
  void OnDestroy() override {
    if (scene().Service<runtime::SimProbe>() == this) scene().SetService<runtime::SimProbe>(nullptr);
  }
  // Both waits are measured in scene time, not real time, so they end on the same frame in every
  // run with the same frame rate. The end of a turn sets the flag, the score and the sound in a
  // single update, so whoever sees the turn settled also sees its score.
  void Update() override {
    double now = scene().time().time;
    if (state == "BlockedGame" && now >= 0.5) {
      state = "Playing";
      LogInfo("toy: playing");
    }
    if (inTurn && now >= turnStarted + 1.0) {
      inTurn = false;
      settled = true;
      roll = scene().random().Range(0, 1000);
      // No clip of this name exists, which accounts for one of the log lines the first test
      // counts. The sound is still listed in the answer to the sounds command.
      gameObject().GetComponent<AudioSource>()->PlayOneShot("toy_pop", 0.5f);
    }
  }
  std::string GameStateName() const override { return state; }
  void AddStateFields(Json& s) const override { AddLevelFields(s); }
  void AddLevelFields(Json& s) const override {
    s["score"] = roll;
    // A fraction without an end in decimals, so the state answers also go through the rounding to
    // four places.
    s["ratio"] = 1.0 / 3.0;
  }
  // False while the game is blocked and while a shot is under way, so a new turn can start only
  // after the last one has settled.
  bool ShooterReady() const override { return state == "Playing" && !inTurn; }
  void BeginTurn() override {
    inTurn = true;
    // Cleared here, or the result of the turn before would pass for this one's.
    settled = false;
    turnStarted = scene().time().time;
  }
  bool TurnSettled() const override { return settled; }
  // The same counts for every shot: the answer to shoot shows them as popped 3, fell 1 and points
  // 120.
  runtime::TurnCounters TurnResult() const override { return {3, 1, 120}; }

  std::string state = "BlockedGame";
  bool inTurn = false, settled = false;
  double turnStarted = 0;
  int roll = 0;
};

// Logs where the pointer went down and came up, in world units through the main camera.
class PointerEcho : public Component {
 public:
  // Three fixed decimals give exact strings to compare, such as "down 1.500 -2.250" for a tap at
  // 1.5 -2.25. A move without a press or release logs nothing.
  void Update() override {
    Input& input = *scene().Service<Input>();
    Vec2 world = Camera::Main(scene())->ScreenToWorldPoint(input.pointerPosition());
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", world.x, world.y);
    if (input.PointerPressed()) LogInfo(std::string("down ") + text);
    if (input.PointerReleased()) LogInfo(std::string("up ") + text);
  }
};

// Builds one button of each kind the tests tell apart: Close can be pressed, Locked is active but
// not interactable, and Buy is interactable but lies under an inactive menu. The orthographic size
// is half the height of the view, so heights from -7.1 to 7.1 are on screen and the pointer tests
// stay within them.
void RegisterToyScenes(Scene& scene) {
  scene.RegisterScene("toy", [](Scene& s) {
    s.CreateObject("Main Camera").AddComponent<Camera>().orthographicSize = 7.1f;
    GameObject& game = s.CreateObject("Game");
    game.AddComponent<AudioSource>();
    game.AddComponent<ToyGame>();
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& menu = s.CreateObject("MenuPlay", &canvas);
    auto& close = s.CreateObject("Close", &menu).AddComponent<Button>();
    close.onClick = [&s] { LogInfo("clicked Close at frame " + std::to_string(s.time().frameCount)); };
    s.CreateObject("Locked", &menu).AddComponent<Button>().interactable = false;
    s.CreateObject("Title", &menu).AddComponent<Text>("Level 7");
    GameObject& shop = s.CreateObject("GemsShop", &canvas);
    s.CreateObject("Buy", &shop).AddComponent<Button>().onClick = [] { LogInfo("bought"); };
    shop.SetActive(false);
    s.CreateObject("Pointer").AddComponent<PointerEcho>();
  });
  // Has neither a probe nor a camera, so commands that need a game state or a point in the world
  // must answer an error here.
  scene.RegisterScene("empty", [](Scene&) {});
}

// The output holds one JSON answer per line. The status is 0 if every command succeeded and 1 if
// one failed, even when later ones succeed.
struct Transcript {
  std::string output;
  int status;
};

// Each call starts a new session, so scripts share nothing but what the options name, such as a
// preferences file. The toy scenes are added to the game's own, which is why the error for an
// unknown scene lists both.
Transcript RunScript(const std::string& script, SimOptions options = {}) {
  SimSession session(options, RegisterToyScenes);
  std::istringstream in(script);
  std::ostringstream out;
  int status = session.Run(in, out);
  return {out.str(), status};
}

// Parsing throws on a line that is not JSON, so stray output fails the test instead of being
// skipped.
std::vector<Json> Answers(const std::string& output) {
  std::vector<Json> answers;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  return answers;
}

// Nine commands come before quit, and with quit's own answer that makes ten. The comment line and
// the blank line give none, and the last state must stay unanswered because it follows quit. An
// answer's index is therefore its command's place among the commands: scene is 0, shoot is 4, log
// is 8.
const char* kToyScript = R"(# a whole toy turn
scene toy

until Playing 2
key escape down
key escape up
shoot 0 2   # aims anywhere; the toy does not look
sounds
seconds 0.25
state
log
quit
state
)";

TEST(SimSession, TheSameScriptAndSeedGiveTheSameBytes) {
  Transcript first = RunScript(kToyScript);
  Transcript second = RunScript(kToyScript);
  EXPECT_EQ(first.output, second.output);
  EXPECT_EQ(first.status, 0) << first.output;

  std::vector<Json> a = Answers(first.output);
  ASSERT_EQ(a.size(), 10u) << "one answer per command up to quit, none for comments and blank lines";
  EXPECT_EQ(a[0], Json::parse(R"({"ok":true})"));
  EXPECT_EQ(a[1]["state"], "Playing");
  EXPECT_EQ(a[1]["menus"], Json::parse(R"(["MenuPlay"])"));
  EXPECT_EQ(a[4]["turn"], Json::parse(R"({"popped":3,"fell":1,"points":120})"));
  EXPECT_EQ(a[5], Json::parse(R"({"sounds":[{"clip":"toy_pop","volume":0.5}]})"));
  EXPECT_EQ(a[7]["scene"], "toy");
  // the scene loaded, playing, the shot down and up, the missing clip
  EXPECT_EQ(a[8]["log"].size(), 5u) << a[8];
  EXPECT_EQ(a[9], Json::parse(R"({"ok":true})"));

  // Only the seed differs from the first run, so another score in the answer to shoot can come
  // only from the generator.
  Transcript reseeded = RunScript(kToyScript, SimOptions{.seed = 99});
  EXPECT_NE(Answers(reseeded.output)[4]["score"], a[4]["score"]) << "the seed reaches the game's generator";
}

TEST(SimSession, FailedCommandsAnswerAnErrorAndTheRunGoesOn) {
  // One answer per line, sixteen in all, and the checks below go by index: a line added in the
  // middle shifts the two exceptions, 9 and 15, and the quoted messages.
  const char* script = R"(bogus
frames -1
frames many
seconds
scene nowhere
key q down
pointer sideways 1 2
until Playing
shoot 0 0
scene empty
tap 0 0
state extra
pref set
screenshot
"unclosed
state
)";
  Transcript t = RunScript(script);
  EXPECT_EQ(t.status, 1);
  std::vector<Json> a = Answers(t.output);
  ASSERT_EQ(a.size(), 16u) << t.output;
  for (size_t i = 0; i < a.size(); ++i) {
    if (i == 9 || i == 15) continue;  // `scene empty` and `state` succeed
    EXPECT_TRUE(a[i].contains("error") && a[i]["error"].is_string()) << i << ": " << a[i];
  }
  EXPECT_EQ(a[9], Json::parse(R"({"ok":true})"));
  EXPECT_EQ(a[15]["scene"], "empty");
  EXPECT_FALSE(a[15].contains("state")) << "no probe, no game state";
  EXPECT_EQ(a[4]["error"], "no scene named \"nowhere\" (the scenes: demo, editor, empty, game, map, menu, toy)");
  // The name is empty because no scene has loaded by then: the only scene command before it,
  // "scene nowhere", failed.
  EXPECT_EQ(a[7]["error"], "the scene \"\" has no game state");
}

TEST(SimSession, ClicksReachOnlyActiveInteractableButtonsAndPointsGoThroughTheCamera) {
  Transcript t = RunScript(
      "scene toy\nlog\nclick Close\nclick Canvas/MenuPlay/Close\nclick Locked\nclick Buy\nclick Nothing\n"
      "tap 1.5 -2.25\npointer down -3 6\npointer move 0 0\npointer up 3.5 -6.5\nlog\n");
  std::vector<Json> a = Answers(t.output);
  ASSERT_EQ(a.size(), 12u) << t.output;
  EXPECT_EQ(a[2], Json::parse(R"({"ok":true})"));
  EXPECT_EQ(a[3], Json::parse(R"({"ok":true})"));
  EXPECT_EQ(a[4]["error"], "no active, interactable button \"Locked\"");
  EXPECT_EQ(a[5]["error"], "no active, interactable button \"Buy\"") << "its menu is hidden";
  EXPECT_TRUE(a[6].contains("error"));
  // The list holds only what was logged after the second command, as the first log already took
  // the line about the loaded scene. The whole script also stays well under half a second, so the
  // toy's "playing" line does not appear among these.
  Json expected = Json::parse(R"(["clicked Close at frame 1", "clicked Close at frame 2", "down 1.500 -2.250",
      "up 1.500 -2.250", "down -3.000 6.000", "up 3.500 -6.500"])");
  EXPECT_EQ(a[11]["log"], expected);
}

TEST(SimSession, ButtonsListWhatAPlayerCanPressAndTextReadsShownLabels) {
  Transcript t =
      RunScript("scene toy\nstate\ntext Title\ntext MenuPlay/Title\ntext enuPlay/Title\ntext Close\n");
  std::vector<Json> a = Answers(t.output);
  ASSERT_EQ(a.size(), 6u) << t.output;
  EXPECT_EQ(a[1]["buttons"], Json::parse(R"(["Canvas/MenuPlay/Close"])"))
      << "locked and hidden buttons are left out";
  EXPECT_EQ(a[2], Json::parse(R"({"text":"Level 7"})"));
  EXPECT_EQ(a[3], Json::parse(R"({"text":"Level 7"})"));
  EXPECT_EQ(a[4]["error"], "no active text \"enuPlay/Title\"") << "a tail of a path starts at a slash";
  EXPECT_TRUE(a[5].contains("error")) << "a button is not a text";
}

TEST(SimSession, UntilGivesUpAfterItsLimitInFrames) {
  Transcript t = RunScript("scene toy\nuntil Win 0.1\nstate\n");
  std::vector<Json> a = Answers(t.output);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[1]["error"], "the game state is \"BlockedGame\", not \"Win\", after 0.1 s");
  // At the default 60 frames a second, 0.1 s is 6 frames. Loading the scene had already run one,
  // which makes 7.
  EXPECT_EQ(a[2]["frame"], 1 + 6);
  EXPECT_EQ(t.status, 1);
}

// `help` lists every command the sim runs, from the same table, and only those.
TEST(SimSession, HelpListsTheCommandsItDispatches) {
  Transcript t = RunScript("help\nhelp me\n");
  std::vector<Json> a = Answers(t.output);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1]["error"], "help takes no arguments");
  const Json& commands = a[0]["commands"];
  ASSERT_TRUE(commands.is_array());
  std::vector<std::string> names;
  for (const Json& c : commands) {
    const std::string usage = c["usage"].get<std::string>();
    EXPECT_FALSE(c["does"].get<std::string>().empty()) << usage;
    // A usage without arguments has no space, so find returns npos and substr takes the whole text
    // as the name.
    names.push_back(usage.substr(0, usage.find(' ')));
  }
  for (const char* expected : {"help", "scene", "frames", "seconds", "until", "pointer", "tap", "shoot",
                               "click", "key", "pref", "screenshot", "state", "sounds", "log", "quit"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  // Each listed command is known to the dispatch (a wrong call answers its usage, not "unknown command").
  for (const std::string& name : names) {
    if (name == "quit") continue;
    // Each name is tried in its own session with arguments that fit no command, so it must answer
    // an error. Should there be no answer at all, at(0) throws and the test fails.
    Json answer = Answers(RunScript(name + " \"an odd word\" 1 2 3 4 5\n").output).at(0);
    ASSERT_TRUE(answer.contains("error")) << name;
    EXPECT_EQ(answer["error"].get<std::string>().find("unknown command"), std::string::npos) << name;
  }
  EXPECT_NE(Answers(RunScript("jump\n").output).at(0)["error"].get<std::string>().find("`help`"),
            std::string::npos);
}

// A wait longer than any command may run, or for a state no game has, would never answer (or answer at once
// after a float-to-integer overflow): each is refused before a frame runs.
TEST(SimSession, UntilRefusesWaitsBeyondTheFrameLimitAndStatesThatDoNotExist) {
  // The limit is 10000000 frames, at 60 a second. 166666 s is 9999960 frames and passes, while
  // 166667 s is 10000020 and is refused. 1e12 s would still fit a 64-bit count of frames, but 1e19
  // s would not.
  Transcript t = RunScript(
      "scene toy\nuntil Playing 1e12\nuntil Playing 1e19\nuntil Playing 166667\nuntil Won\n"
      "until playing 1\nuntil Playing 166666\nstate\n");
  std::vector<Json> a = Answers(t.output);
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a[1]["error"], "until waits at most 166666.6667 s (10000000 frames), not 1e12 s");
  EXPECT_EQ(a[2]["error"], "until waits at most 166666.6667 s (10000000 frames), not 1e19 s");
  EXPECT_TRUE(a[3].contains("error"));
  EXPECT_EQ(a[4]["error"],
            "no game state is named \"Won\" (Playing, GameOver, Win, BlockedGame, ... or none)");
  EXPECT_TRUE(a[5].contains("error")) << "names are exact";
  EXPECT_EQ(a[6]["state"], "Playing") << "the longest wait allowed is still a wait";
  std::vector<Json> plain = Answers(RunScript("scene toy\nuntil Playing\nstate\n").output);
  ASSERT_EQ(plain.size(), 3u);
  // The long wait ends as soon as the toy is playing, so both scripts stop on the same frame
  // unless one of the refused waits had run some.
  EXPECT_EQ(a[7]["frame"], plain[2]["frame"]) << "only the allowed wait ran frames";
}

TEST(SimAnswers, NumbersHaveAtMostFourDecimalsAndStringsAreEscaped) {
  // The cases cover the edges of the format. A value that rounds to zero loses its minus sign, a
  // whole floating-point number keeps ".0" while an integer has none, and NaN, which JSON cannot
  // hold, becomes null. The last case shows that numbers nested in arrays and objects are rounded
  // too.
  struct Case {
    Json value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {1.0 / 3.0, "0.3333"},
      {2.0 / 3.0, "0.6667"},
      {-0.00001, "0.0"},
      {2.0, "2.0"},
      {12345.678949, "12345.6789"},
      {std::nan(""), "null"},
      {42, "42"},
      {"say \"hi\"\n\tback\\slash", R"("say \"hi\"\n\tback\\slash")"},
      {std::string("bell\x07"), R"("bell\u0007")"},
      {std::string("caf\xc3\xa9"), "\"caf\xc3\xa9\""},
      {std::string("bad\xff"), "\"bad\xef\xbf\xbd\""},  // invalid UTF-8 becomes U+FFFD
      {Json::parse(R"({"b":[0.12345,{"c":-1.99999}]})"), R"({"b":[0.1235,{"c":-2.0}]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(runtime::FormatAnswer(c.value), c.text);
}

TEST(SimCommandLine, WordsCommentsAndQuotedStrings) {
  using Words = std::vector<std::string>;
  // An empty list and no list mean different things: a blank or comment line has no words and is
  // no mistake, while an unclosed quote or an unknown escape makes the line unreadable. A # starts
  // a comment only outside quotes, and a trailing carriage return is dropped, so scripts with
  // Windows line ends work.
  struct Case {
    const char* line;
    std::optional<Words> words;
  } cases[] = {
      {"", Words{}},
      {"   \t ", Words{}},
      {"# only a comment", Words{}},
      {"frames 10 # ten more", Words{"frames", "10"}},
      {"  pointer   down 1.5  -2\r", Words{"pointer", "down", "1.5", "-2"}},
      {R"(pref set Name string "two words # not a comment")",
       Words{"pref", "set", "Name", "string", "two words # not a comment"}},
      {R"(pref set K string "a \"q\" \u00e9")", Words{"pref", "set", "K", "string", "a \"q\" \xc3\xa9"}},
      {R"(click "never closed)", std::nullopt},
      {R"(click "bad \q escape")", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

// The parser returns nothing on success and an error otherwise. The rejected cases include a flag
// without its value, a negative seed, an unknown flag and a size that is well formed but too
// small.
TEST(SimOptions, ParsedAndRejected) {
  SimOptions o;
  EXPECT_EQ(ParseSimOptions({"--seed", "7", "--fps", "30", "--size", "270x480", "--prefs", "/tmp/p"}, o),
            std::nullopt);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.width, 270);
  EXPECT_EQ(o.height, 480);
  EXPECT_EQ(o.prefs, "/tmp/p");
  for (Args bad : std::vector<Args>{{"--fps", "0"},
                                    {"--fps"},
                                    {"--size", "540"},
                                    {"--size", "5x5"},
                                    {"--seed", "-1"},
                                    {"--colour", "red"}}) {
    SimOptions ignored;
    EXPECT_TRUE(ParseSimOptions(bad, ignored).has_value()) << bad[0];
  }
}

}  // namespace
}  // namespace qv::app

namespace qv::app {
namespace {

TEST(SimSession, PreferencesAreSetTypedAndSavedToTheNamedFile) {
  // The process id keeps tests running at the same time from sharing a file. It is removed first
  // as well as last, since a run stopped by an ASSERT leaves its file behind and ids are used
  // again.
  auto file = std::filesystem::temp_directory_path() / ("qv-sim-prefs-" + std::to_string(getpid()) + ".txt");
  std::filesystem::remove(file);
  SimOptions options;
  options.prefs = file.string();
  Transcript first = RunScript(
      "pref set Lifes int 4\npref set Volume float 0.25\npref set Name string \"Ann # 2\"\npref save\n"
      "pref set Lifes int 99999999999\npref set Gems decimal 3\npref get Missing\n",
      options);
  std::vector<Json> a = Answers(first.output);
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a[3], Json::parse(R"({"ok":true})"));
  // The first value does not fit a 32-bit int and the second names a type that does not exist. The
  // next session still reads 4 for Lifes, so a refused value leaves the saved one as it was.
  EXPECT_TRUE(a[4].contains("error") && a[5].contains("error")) << first.output;
  EXPECT_EQ(a[6], Json::parse(R"({"key":"Missing","value":null})"));

  // A second session has only the file to read from, so these answers show that both value and
  // type were written. The name also keeps its # through the quoting, and 0.25 is exact in binary,
  // so it comes back unchanged.
  Transcript second = RunScript("pref get Lifes\npref get Volume\npref get Name\n", options);
  EXPECT_EQ(second.output,
            "{\"key\":\"Lifes\",\"type\":\"int\",\"value\":4}\n"
            "{\"key\":\"Volume\",\"type\":\"float\",\"value\":0.25}\n"
            "{\"key\":\"Name\",\"type\":\"string\",\"value\":\"Ann # 2\"}\n");
  EXPECT_EQ(second.status, 0);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace qv::app
