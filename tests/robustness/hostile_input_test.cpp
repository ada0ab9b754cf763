// What a careless player or a hostile machine hands the game besides odd files: levels it cannot play, a
// lock it cannot take, a profile grown past what a start reads, gems at the end of their range, huge texts,
// a relative HOME, absurd ranges and folders for the commands. Each is refused or clamped with a message, and
// the game goes on without losing what the player owns.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game_harness.h"
#include "levels/level_lint.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "platform/prefs.h"
#include "platform/render/painter.h"
#include "platform/render/text_mesh.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "scenes/game_settings.h"
#include "support/temp_dir.h"
#include "ui/Toast.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using qv::testing::GameHarness;
using qv::testing::LevelText;
using qv::testing::ReadFile;
using qv::testing::TempDir;
using qv::testing::WriteFile;

// ---- levels the game cannot play ----

struct UnplayableLevel {
  const char* name;
  std::string text;
  const char* reason;  // in the level-error screen and in `levels check`
};

class LevelsRobustness : public ::testing::TestWithParam<UnplayableLevel> {};

TEST_P(LevelsRobustness, GetTheLevelErrorScreenAndTheCheckSaysTheSame) {
  SetLogToStderr(false);
  GameHarness game(GetParam().text);
  SetLogToStderr(true);
  GameObject& notice = game.Object("Canvas/LevelError");
  ASSERT_TRUE(notice.activeSelf()) << "the level was played";
  const std::string& shown = game.Object("Canvas/LevelError/Message").GetComponent<Text>()->text;
  EXPECT_NE(shown.find(GetParam().reason), std::string::npos) << shown.substr(0, 300);
  EXPECT_LT(shown.size(), 300u) << "the message does not fit the level-error screen";
  EXPECT_TRUE(game.FieldBubbles().empty());

  bool checkAgrees = false;
  for (const LevelProblem& p : CheckLevelText(GetParam().text))
    checkAgrees = checkAgrees || (p.kind == LevelProblemKind::Error &&
                                  p.message.find(GetParam().reason) != std::string::npos);
  EXPECT_TRUE(checkAgrees) << "levels check lets the text pass";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LevelsRobustness,
    ::testing::Values(
        UnplayableLevel{"empty_text", "", "the map holds no bubble"},
        UnplayableLevel{"no_bubble", LevelText(0, {}), "the map holds no bubble"},
        UnplayableLevel{"rounded_without_centre", LevelText(2, {"3 3 1 1 2 2 0 0 0 0 0"}),
                        "exactly one centre bubble"},
        UnplayableLevel{"rounded_with_two_centres", LevelText(2, {"3 7 1 1 2 2 0 0 0 7 0"}),
                        "exactly one centre bubble"},
        UnplayableLevel{"animals_without_animal", LevelText(1, {"3 3 1 1 2 2 0 0 0 0 0"}),
                        "at least one animal"},
        UnplayableLevel{"no_moves", LevelText(0, {"3 3 1 1 2 2 0 0 0 0 0"}, 0), "a level needs at least 1"},
        UnplayableLevel{"unknown_mode", LevelText(5, {"3 3 1 1 2 2 0 0 0 0 0"}), "is not a level mode"},
        UnplayableLevel{"vertical_top_row_already_free", LevelText(0, {"3 3 1 1 2 0 0 0 0 0 0"}),
                        "won before the first shot"},
        UnplayableLevel{"vertical_short_top_row", LevelText(0, {"3 3 1 1 2"}), "won before the first shot"},
        UnplayableLevel{"another_width", "MODE 0\nSIZE 10/70\nLIMIT 0/20\n3 3 1 1 2 2 3 3 1 1\n",
                        "SIZE gives 10 columns; the field has 11"},
        UnplayableLevel{"a_huge_word", "MODE " + std::string(900000, '9') + "\n",
                        "\"9999999999999999999999999999999999999999\u2026\" (900000 bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The controls: levels that can be played (a Rounded one with its centre, a Vertical one with one free place
// fewer than it must free) are played, and the check finds no error in them.
TEST(LevelsRobustnessControl, PlayableLevelsArePlayedAndPassTheCheck) {
  for (const std::string& text : {LevelText(2, {"3 3 1 1 2 7 2 0 0 0 0"}), LevelText(0, {"3 3 1 1 2 2 0 0 0 0 0"})}) {
    GameHarness game(text);
    EXPECT_FALSE(game.Object("Canvas/LevelError").activeSelf()) << text.substr(0, 80);
    EXPECT_FALSE(game.FieldBubbles().empty());
    game.Seconds(2);  // the free places' stars reach the counter; not the goal, so not won
    EXPECT_NE(game.state(), GameState::Win);
    for (const LevelProblem& p : CheckLevelText(text)) EXPECT_NE(p.kind, LevelProblemKind::Error) << p.message;
  }
}

// ---- the profile store ----

class ProfileStoreRobustness : public ::testing::Test {
 protected:
  void SetUp() override { SetLogToStderr(false); }
  void TearDown() override { SetLogToStderr(true); }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir;
  fs::path file = dir / "prefs.txt";
};

// A lock that cannot be made or is no file of the game's (a folder, a link to a file or to nothing, a pipe or
// a device in its place): this copy does not save, says so on screen, and leaves no temporary file; the
// profile is as it was, and nothing outside the player's folder is made or opened. (A lock the player may not
// open, and one on a read-only disk, are runs of scripts/robustness, as they need another user or a mount.)
enum class LockForm { Folder, LinkToAFile, LinkToNothing, Pipe, Device };

class LockRobustness : public ProfileStoreRobustness, public ::testing::WithParamInterface<LockForm> {};

TEST_P(LockRobustness, WithoutTheLockNothingIsSavedAndThePlayerIsTold) {
  WriteFile(file, "quorvex-prefs 1\ni Gems 40\nend 1\n");
  TempDir elsewhere;
  WriteFile(elsewhere / "other.txt", "not the game's");
  const fs::path lock = dir / "prefs.txt.lock";
  switch (GetParam()) {
    case LockForm::Folder:
      fs::create_directories(lock);
      break;
    case LockForm::LinkToAFile:
      fs::create_symlink(elsewhere / "other.txt", lock);
      break;
    case LockForm::LinkToNothing:
      fs::create_symlink(elsewhere / "made.lock", lock);
      break;
    case LockForm::Pipe:
      ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
      break;
    case LockForm::Device:  // the node of the null device: harmless, were it opened all the same
      if (::mknod(lock.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "only root may make a device node here";
      break;
  }
  {
    runtime::HostOptions options;
    options.userDataDir = dir.path().string();
    runtime::Host host(options);
    EXPECT_NE(PlayerNotice::Shown(host.scene()).find("Progress will not be saved: the lock"),
              std::string::npos)
        << PlayerNotice::Shown(host.scene());
    EXPECT_EQ(host.prefs().GetInt("Gems"), 40) << "the profile is still played from";
    host.prefs().SetInt("Gems", 1);
    EXPECT_FALSE(host.prefs().Save());
  }
  EXPECT_EQ(ReadFile(file), "quorvex-prefs 1\ni Gems 40\nend 1\n");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.txt", "prefs.txt.lock"}));
  EXPECT_FALSE(fs::exists(elsewhere / "made.lock")) << "a file was made through the link";
  EXPECT_EQ(ReadFile(elsewhere / "other.txt"), "not the game's");
}

std::string LockFormName(const ::testing::TestParamInfo<LockForm>& info) {
  static constexpr const char* kNames[] = {"folder", "link_to_a_file", "link_to_nothing", "pipe", "device"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(LockForms, LockRobustness,
                         ::testing::Values(LockForm::Folder, LockForm::LinkToAFile, LockForm::LinkToNothing,
                                           LockForm::Pipe, LockForm::Device),
                         LockFormName);

// A profile that would grow past what a start reads is not saved: the last one that fits stays and loads.
TEST_F(ProfileStoreRobustness, AProfileTooLargeToLoadIsNotSavedOverTheLastOne) {
  std::vector<std::string> told;
  {
    Prefs prefs(std::make_shared<FilePrefsBacking>(file));
    prefs.SetProblemListener([&](const std::string& problem) { told.push_back(problem); });
    prefs.SetInt("Gems", 777);
    prefs.SetInt("Level.001.StarsCount", 3);
    ASSERT_TRUE(prefs.Save());
    prefs.SetString("Huge", std::string(FilePrefsBacking::kMaxFileBytes, 'x'));
    EXPECT_FALSE(prefs.Save());
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("grown past the 4 MiB"), std::string::npos) << told[0];
  Prefs reread(std::make_shared<FilePrefsBacking>(file));
  EXPECT_EQ(reread.GetInt("Gems"), 777);
  EXPECT_EQ(reread.GetInt("Level.001.StarsCount"), 3);
  EXPECT_EQ(reread.backing().lastProblem(), "") << "the start refused the profile";
}

// Gems at the end of their range take a gift without running past it, and spending from there is exact.
TEST(GemsRobustness, SumsNearTheIntLimitStayAtTheLimit) {
  GameHarness game(LevelText(0, {"3 3 1 1 2 2 0 0 0 0 0"}));
  InitScript* profile = InitScript::Instance.get();
  ASSERT_NE(profile, nullptr);
  InitScript::Gems = INT32_MAX - 1;
  profile->AddGems(100);
  EXPECT_EQ(InitScript::Gems, INT32_MAX);
  EXPECT_EQ(game.host().prefs().GetInt("Gems"), INT32_MAX);
  profile->SpendGems(INT32_MAX);
  EXPECT_EQ(InitScript::Gems, 0);
  profile->SpendGems(INT32_MIN);  // a negative price cannot wrap either
  EXPECT_EQ(InitScript::Gems, INT32_MAX);
}

// ---- huge texts ----

// What every text on screen hands the font renderer, which wraps all it is given.
class TextRecordingPainter : public Painter {
 public:
  Vec2 screenSize() const override { return {1080, 1920}; }
  Vec2 SpriteNativeSize(std::string_view) override { return {1, 1}; }
  void DrawSprite(const SpriteDraw&) override {}
  void FillRect(const Rect&, Color) override {}
  void FillGeometry(std::span<const GeometryVertex>, std::span<const int>) override {}
  void DrawText(const TextDraw& draw) override { drawn.emplace_back(draw.text); }
  std::vector<std::string> drawn;
};

// A 2,000,000-character label, on the canvas or in the world, draws its start: the frame's wrapping stays as
// short as a few lines' (wrapping all of it once took most of an hour), and the screenshot of the frame is
// taken.
TEST(HugeTextRobustness, AHugeLabelDrawsItsStartAndTheFrameEnds) {
  GameHarness game(LevelText(0, {"3 3 1 1 2 2 0 0 0 0 0"}));
  const std::string huge = "\u00e9" + std::string(2'000'000, 'w');  // a two-byte character first
  GameObject& label = game.scene().CreateObject("Huge", &game.Object("Canvas"));
  RectTransform::Of(label).sizeDelta = {900, 400};
  Text& text = label.AddComponent<Text>(huge);
  GameObject& sign = game.scene().CreateObject("HugeSign");
  TextMesh& world = sign.AddComponent<TextMesh>();
  world.text = huge;

  TextRecordingPainter painter;
  text.DrawUi(painter, UiPlacement{{540, 960}, {1, 1}, {-450, -200, 900, 400}});
  world.Draw(painter, WorldView{{0, 0}, 100, {1080, 1920}});
  ASSERT_EQ(painter.drawn.size(), 2u);
  for (const std::string& drawn : painter.drawn) {
    EXPECT_LE(drawn.size(), Text::kMaxDrawnBytes + 3);
    EXPECT_TRUE(drawn.starts_with("\u00e9www"));
    EXPECT_TRUE(drawn.ends_with("w\u2026")) << "cut at a character's edge, with an ellipsis";
  }
  TempDir shots;
  ASSERT_TRUE(game.host().renderer()->SaveScreenshot((shots / "huge.png").string()));
  EXPECT_EQ(text.text.size(), huge.size()) << "the label keeps its text; only the drawing is cut";
}

// A log line quoting a huge stored value (a 3 MiB exit time) says how much it left out.
TEST(HugeTextRobustness, ALogLineQuotingAHugeValueIsCut) {
  LogCapture log;
  SetLogToStderr(false);
  LogWarning("lives: the exit time \"" + std::string(3u << 20, '9') + "\" cannot be read");
  SetLogToStderr(true);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_LT(log.lines()[0].size(), kMaxLogLineBytes + 100);
  EXPECT_NE(log.lines()[0].find("more bytes)"), std::string::npos);
}

// ---- the environment and the commands ----

// A relative HOME would put the player's folder under the folder the game was started from.
TEST(EnvironmentRobustness, ARelativeHomeGivesNoPlayerFolder) {
  TempDir cwd;
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const fs::path before = fs::current_path();
  fs::current_path(cwd.path());
  ::setenv("HOME", "relative/home", 1);
  ::unsetenv("XDG_DATA_HOME");
  SetLogToStderr(false);
  std::optional<fs::path> folder = UserDataDir();
  SetLogToStderr(true);
  fs::current_path(before);
  if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
  if (!xdg.empty()) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  EXPECT_FALSE(folder.has_value());
  EXPECT_FALSE(fs::exists(cwd / "relative"));
}

// A settings file of many MiB is refused once with a message, not read again at every shot.
TEST(SettingsFileRobustness, AHugeSettingsFileIsRefusedOnceAndReadAgainWhenItChanges) {
  TempDir data;
  const fs::path file = data / "settings.json";
  WriteFile(file, "{\"game\":{\"pad\":\"" + std::string(5u << 20, ' ') + "\"}}");
  LogCapture log;
  SetLogToStderr(false);
  GameSceneSettings first = LoadGameSceneSettings(file.string());
  GameSceneSettings again = LoadGameSceneSettings(file.string());
  ASSERT_EQ(log.lines().size(), 1u) << "read twice";
  EXPECT_NE(log.lines()[0].find("cannot be read"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(first.potScores, GameSceneSettings{}.potScores);
  WriteFile(file, "{\"game\":{\"potScores\":[7]}}");
  EXPECT_EQ(LoadGameSceneSettings(file.string()).potScores, std::vector<int>{7});
  SetLogToStderr(true);
  (void)again;
}

// Runs the game's binary with a shell command line; the exit status and what it printed.
struct RunResult {
  int status = -1;
  std::string output;
};

RunResult RunGame(const std::string& arguments) {
  RunResult result;
  const std::string command = "timeout 60 " + std::string(QV_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

struct CommandCase {
  const char* name;
  std::string arguments;
  int status;
  const char* says;
};

class CommandsRobustness : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandsRobustness, RefuseWhatTheyCannotDoWithAMessage) {
  RunResult run = RunGame(GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status) << run.output;
  EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandsRobustness,
    ::testing::Values(
        CommandCase{"bot_range_past_the_pack", "bot --range 399-402 --runs 1", 2,
                    "goes past the 400 level texts"},
        CommandCase{"bot_range_at_the_int_limit", "bot --range 2147483647 --runs 1", 2, "goes past the"},
        CommandCase{"bot_missing_levels_folder", "bot --levels /nonexistent --range 1", 2,
                    "--levels /nonexistent is not a folder"},
        CommandCase{"bot_empty_levels_folder", "bot --levels / --range 1", 2, "no level texts"}),
    [](const auto& info) { return std::string(info.param.name); });

// Level files that are no plain files are no level the game can read: the check says so of each.
TEST(CommandsRobustnessLevels, LevelFilesThatAreNoPlainFilesAreBad) {
  TempDir levels;
  WriteFile(levels / "1.txt", LevelText(0, {"3 3 1 1 2 2 0 0 0 0 0"}));
  ASSERT_EQ(::mkfifo((levels / "2.txt").c_str(), 0600), 0);
  fs::create_directories(levels / "3.txt");
  fs::create_symlink("/dev/zero", levels / "4.txt");
  RunResult run = RunGame("levels check " + levels.path().string());
  EXPECT_EQ(run.status, 1) << run.output;
  for (const char* name :
       {"2.txt: cannot be read: it is not a plain file", "3.txt: cannot be read: it is a folder",
        "4.txt: cannot be read: it is not a plain file", "checked 4 level texts: 3 bad"})
    EXPECT_NE(run.output.find(name), std::string::npos) << name << "\n" << run.output;
}

}  // namespace
}  // namespace qv
