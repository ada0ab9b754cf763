// The level editor: a draft's text reads back to the same draft and passes `levels check`; the editor scene,
// driven through `quorvex sim` as a player's taps drive it, paints, saves, opens back what it saved, keeps an
// autosave, and tells a level text from elsewhere that cannot be read without losing the level being edited.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/sim_protocol.h"
#include "editor/LevelEditor.h"
#include "editor/level_draft.h"
#include "editor/my_levels.h"
#include "editor/suggest_runs.h"
#include "levels/level_lint.h"
#include "platform/i18n.h"
#include "platform/po_catalogue.h"
#include "platform/resources.h"
#include "support/sim_line.h"
#include "support/temp_dir.h"

namespace qv::editor {
namespace {

using Json = nlohmann::json;

Json Sim(app::SimSession& sim, const std::string& line) { return testing::RunSimLine(sim, line); }

const LevelEditor& EditorOf(app::SimSession& sim) {
  std::vector<LevelEditor*> editors = sim.host().scene().FindObjectsOfType<LevelEditor>();
  EXPECT_EQ(editors.size(), 1u);
  return *editors.front();
}

TEST(LevelDraft, ItsTextReadsBackTheSameAndPassesTheCheck) {
  LevelDraft draft;
  draft.mode = 1;
  draft.moves = 17;
  draft.colorLimit = 3;
  draft.stars = {100, 900, 4000};
  draft.cells[0] = {1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 1};
  draft.cells[69][10] = 2;
  const std::string text = WriteLevelText(draft);
  for (const LevelProblem& p : CheckLevelText(text)) EXPECT_NE(p.kind, LevelProblemKind::Error) << p.message;
  DraftRead read = ReadLevelText(text);
  ASSERT_TRUE(read.draft) << read.problem;
  EXPECT_EQ(*read.draft, draft);
  EXPECT_FALSE(ReadLevelText("MODE 0\nSIZE 11/70\n1 1\n").draft) << "a broken text is refused";
}

TEST(LevelDraft, FindingsArePlacedOnTheMapAsRowAndColumn) {
  LevelDraft draft;
  draft.cells[2][4] = 1;
  draft.mode = 1;  // an Animals level without an animal
  draft.stars = {300, 200, 100};
  std::vector<DraftFinding> findings = CheckDraft(draft);
  std::vector<std::string> where;
  for (const DraftFinding& f : findings) where.push_back(f.where);
  EXPECT_NE(std::find(where.begin(), where.end(), "stars"), where.end()) << ::testing::PrintToString(where);
  EXPECT_TRUE(std::any_of(where.begin(), where.end(), [](const std::string& w) {
    return w.starts_with("row ");
  })) << ::testing::PrintToString(where);
}

// Every finding a level made in the editor can have is told in the player's language, its numbers as the
// language writes them; the linter itself (`levels check`) keeps writing English.
TEST(LevelDraft, FindingsSpeakThePlayersLanguage) {
  struct Case {
    const char* name;
    std::function<void(LevelDraft&)> make;
  };
  const Case cases[] = {
      {"empty map", [](LevelDraft&) {}},
      {"no animal", [](LevelDraft& d) { d.mode = 1, d.cells[0][0] = 1; }},
      {"two centres", [](LevelDraft& d) { d.mode = 2, d.cells[0][0] = 7, d.cells[0][1] = 7; }},
      {"cloud without colours", [](LevelDraft& d) { d.cells[0][0] = 9; }},
      {"two lights a row", [](LevelDraft& d) { d.cells[0] = {1, 8, 8, 1, 1, 1, 1, 1, 1, 1, 1}; }},
      {"rounded too low", [](LevelDraft& d) { d.mode = 2, d.cells[0][5] = 7, d.cells[69][0] = 1; }},
      {"stars falling", [](LevelDraft& d) { d.cells[0][0] = 1, d.stars = {3000, 2000, 1000}; }},
      {"a star below zero", [](LevelDraft& d) { d.cells[0][0] = 1, d.stars = {-100, 2000, 3000}; }},
      {"no moves", [](LevelDraft& d) { d.cells[0][0] = 1, d.moves = 0; }},
  };
  std::optional<std::filesystem::path> data = Resources::FindDataDir();
  ASSERT_TRUE(data);
  std::ifstream in(*data / "locale" / "de.po");
  const std::string po((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const Case& c : cases) {
    LevelDraft draft;
    c.make(draft);
    const std::vector<DraftFinding> english = CheckDraft(draft);
    ASSERT_FALSE(english.empty()) << c.name;
    SetLanguage("de", CatalogueOf(ParsePo(po)));
    const std::vector<DraftFinding> german = CheckDraft(draft);
    SetLanguage("", {});
    ASSERT_EQ(german.size(), english.size()) << c.name;
    for (size_t i = 0; i < german.size(); ++i) {
      EXPECT_NE(german[i].message, english[i].message) << c.name << ": left in English";
      EXPECT_NE(german[i].where, english[i].where) << c.name;
    }
  }
  LevelDraft stars;
  stars.cells[0].fill(1);  // a full top row: the thresholds are the one finding
  stars.stars = {3000, 2000, 1000};
  SetLanguage("de", CatalogueOf(ParsePo(po)));
  const std::vector<DraftFinding> german = CheckDraft(stars);
  SetLanguage("", {});
  ASSERT_EQ(german.size(), 1u);
  EXPECT_EQ(german[0].where, "Sterne");
  EXPECT_NE(german[0].message.find("3.000/2.000/1.000"), std::string::npos) << german[0].message;
}

TEST(EditorScene, PaintSaveAndOpenThroughSimGiveBackTheLevelAsSaved) {
  app::SimSession sim(app::SimOptions{});
  Sim(sim, "scene menu");
  Sim(sim, "click Canvas/PlayMain/Editor");
  Sim(sim, "frames 2");
  EXPECT_NE(Sim(sim, "text Findings/Text")["text"].get<std::string>().find("no bubble"), std::string::npos);
  for (const char* line :
       {"click Palette/Code3", "click Field/Cell1-1", "click Field/Cell1-2", "click Field/Cell1-3",
        "click Field/Cell1-4", "click Field/Cell1-5", "click Field/Cell1-6", "click Palette/Code5",
        "click Field/Cell2-11", "click Down", "click Palette/Code8", "click Field/Cell1-6",
        "click Panel/Mode", "click Panel/Mode", "click Moves/More", "click Colours/Less", "click Star3/More"})
    Sim(sim, line);
  const LevelDraft painted = EditorOf(sim).draft();
  EXPECT_EQ(painted.cells[0][0], 3);
  EXPECT_EQ(painted.cells[1][10], 5);
  EXPECT_EQ(painted.cells[4][5], 8) << "Down scrolls four rows";
  EXPECT_EQ(painted.mode, 2);
  EXPECT_EQ(painted.moves, 26);
  EXPECT_EQ(painted.colorLimit, 3);
  EXPECT_EQ(painted.stars[2], 3500);
  // A Rounded level without its centre is not ready: Save refuses and says why.
  Sim(sim, "click Save");
  EXPECT_NE(Sim(sim, "text Toast/Message")["text"].get<std::string>().find("not ready"), std::string::npos);
  Sim(sim, "click Panel/Mode");  // Vertical
  Sim(sim, "click Save");
  MyLevels& store = *sim.host().scene().Service<MyLevels>();
  ASSERT_EQ(store.Numbers(), std::vector<int>{1});
  const std::string saved = *store.Load(1);
  for (const LevelProblem& p : CheckLevelText(saved)) EXPECT_NE(p.kind, LevelProblemKind::Error) << p.message;
  const LevelDraft kept = EditorOf(sim).draft();
  EXPECT_EQ(saved, WriteLevelText(kept));

  Sim(sim, "click New");
  EXPECT_EQ(EditorOf(sim).draft(), LevelDraft{});
  Sim(sim, "click Open");
  EXPECT_EQ(EditorOf(sim).draft(), kept) << "the level opens back as it was saved";

  // Test plays the level in the game scene on a copy of the profile, and the editor comes back after it.
  Sim(sim, "pref set Lauched int 1");  // not a first start, which grants five lives
  Sim(sim, "pref set Lifes int 3");
  Sim(sim, "click Test");
  Sim(sim, "frames 2");
  Json trying = Sim(sim, "until PreTutorial");
  EXPECT_EQ(trying["scene"], "game");
  EXPECT_EQ(trying["field"].size(), 8u) << "the level as painted";
  Sim(sim, "click Close");
  Sim(sim, "key W down");
  Sim(sim, "key W up");
  Sim(sim, "seconds 40");
  Json again = Sim(sim, "replay again");
  EXPECT_EQ(again["replay"]["level"], 999999) << "the replay is of the level tried out";
  EXPECT_EQ(again["replay"]["same"], true);
  Sim(sim, "click Next");
  Sim(sim, "frames 2");
  EXPECT_EQ(Sim(sim, "state")["scene"], "editor");
  EXPECT_NE(Sim(sim, "text Toast/Message")["text"].get<std::string>().find("Test level won"), std::string::npos)
      << "the banner tells how the try went (the pack is not at its end)";
  EXPECT_EQ(EditorOf(sim).draft(), kept);
  EXPECT_EQ(Sim(sim, "pref get Lifes")["value"], 3) << "a won level gives a life back, a won try does not";
  EXPECT_EQ(Sim(sim, "pref get Score999999")["value"], nullptr) << "and wrote no score";

  // Leaving and coming back finds the autosave.
  Sim(sim, "click Panel/Back");
  Sim(sim, "frames 2");
  Sim(sim, "click Canvas/PlayMain/Editor");
  Sim(sim, "frames 2");
  EXPECT_EQ(EditorOf(sim).draft(), kept);
}

// A small level the bot wins: three rows of three colours.
void PaintSmallLevel(app::SimSession& sim) {
  Sim(sim, "scene menu");
  Sim(sim, "click Canvas/PlayMain/Editor");
  Sim(sim, "frames 2");
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 11; ++column) {
      Sim(sim, "click Palette/Code" + std::to_string(1 + (row + column / 2) % 3));
      Sim(sim, "click Field/Cell" + std::to_string(row) + "-" + std::to_string(column));
    }
  Sim(sim, "click Colours/Less");  // three colours
}

// The player's saved level plays from the map's "My levels" as a level of the player's own: its start panel
// says so, it spends no life and writes no stars, the map comes back after it, and its replay, saved, plays
// in a fresh run to the same state, the level travelling in the file.
TEST(MyLevels, PlayFromTheMapWithoutStarsOrALifeAndItsReplayTravels) {
  testing::TempDir folder;
  std::string recorded;
  {
    app::SimSession sim(app::SimOptions{});
    PaintSmallLevel(sim);
    Sim(sim, "click Save");
    Sim(sim, "pref set Lauched int 1");
    Sim(sim, "pref set Lifes int 2");
    Sim(sim, "scene map");
    Sim(sim, "frames 2");
    Sim(sim, "click HUD/TopBar/MyLevels");
    Sim(sim, "frames 30");
    Sim(sim, "click Canvas/MyLevels/Grid/MyLevel1");
    Sim(sim, "frames 2");
    Json start = Sim(sim, "until PreTutorial");
    EXPECT_EQ(start["scene"], "game");
    EXPECT_EQ(Sim(sim, "text PreTutorial/Title")["text"], "My level 1");
    EXPECT_NE(Sim(sim, "text PreTutorial/Tip")["text"].get<std::string>().find("no stars"), std::string::npos);
    EXPECT_EQ(Sim(sim, "text ScoreWell/LevelCaption")["text"], "My level 1") << "the HUD names it, no number";
    Sim(sim, "click Close");
    Sim(sim, "key W down");
    Sim(sim, "key W up");
    Sim(sim, "seconds 40");
    EXPECT_EQ(Sim(sim, "state")["menus"], Json::array({"MenuComplete"}));
    recorded = Sim(sim, "replay save " + (folder / "mine.qvreplay").string())["hash"].get<std::string>();
    Sim(sim, "click Next");
    Sim(sim, "frames 3");
    EXPECT_EQ(Sim(sim, "state")["scene"], "map");
    EXPECT_NE(Sim(sim, "text Toast/Message")["text"].get<std::string>().find("My level 1 won"), std::string::npos);
    EXPECT_EQ(Sim(sim, "pref get Lifes")["value"], 2) << "no life spent, none given";
    EXPECT_EQ(Sim(sim, "pref get Level.999999.StarsCount")["value"], nullptr) << "no stars on the map";
  }
  app::SimSession fresh(app::SimOptions{});
  Json played = Sim(fresh, "replay " + (folder / "mine.qvreplay").string());
  EXPECT_EQ(played["replay"]["recorded"], recorded);
  EXPECT_EQ(played["replay"]["same"], true) << played.dump();
  // Played from the file the level has no title of its own, and its number is not shown.
  EXPECT_EQ(Sim(fresh, "text MenuComplete/Title")["text"], "Player's level");
}

// Suggest: the bot plays the level beside the game (the frames go on while it does), the progress shows, and
// the proposal, once taken, gives the level moves and stars in order that levels check accepts.
TEST(EditorScene, SuggestProposesMovesAndStarsFromTheBotsRuns) {
  SuggestRuns::SetProgram(QV_BINARY);
  app::SimSession sim(app::SimOptions{});
  PaintSmallLevel(sim);
  const LevelDraft before = EditorOf(sim).draft();
  Sim(sim, "click Suggest");
  EXPECT_TRUE(EditorOf(sim).suggesting());
  EXPECT_NE(Sim(sim, "text SuggestPanel/Box/Text")["text"].get<std::string>().find("0 of 20"), std::string::npos);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
  int frames = 0;
  while (EditorOf(sim).suggesting() && std::chrono::steady_clock::now() < deadline) {
    Sim(sim, "frames 1");
    ++frames;
  }
  ASSERT_FALSE(EditorOf(sim).suggesting()) << "the bot's runs did not end";
  EXPECT_GT(frames, 1) << "the frames went on while the bot played";
  const std::string told = Sim(sim, "text SuggestPanel/Box/Text")["text"];
  EXPECT_NE(told.find("Suggested"), std::string::npos) << told;
  Sim(sim, "click SuggestPanel/Box/Use");
  const LevelDraft after = EditorOf(sim).draft();
  EXPECT_EQ(after.cells, before.cells);
  EXPECT_NE(after.moves, before.moves);
  EXPECT_LT(after.stars[0], after.stars[1]);
  EXPECT_LT(after.stars[1], after.stars[2]);
  for (const DraftFinding& f : CheckDraft(after)) EXPECT_FALSE(f.error) << f.where << ": " << f.message;
}

TEST(MyLevels, SavedInTheFolderAndATextFromElsewhereIsToldWithNothingLost) {
  testing::TempDir folder;
  MyLevels store(folder / "my-levels");
  LevelDraft draft;
  draft.cells[0][0] = 1;
  ASSERT_EQ(store.Save(store.NextFree(), WriteLevelText(draft)), std::nullopt);
  testing::WriteFile(folder / "my-levels" / "2.txt", "this is no level text\n");
  testing::WriteFile(folder / "my-levels" / "notes.md", "not a level\n");
  EXPECT_EQ(store.Numbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(store.NextFree(), 3);
  EXPECT_EQ(*store.Load(1), WriteLevelText(draft));
  EXPECT_FALSE(ReadLevelText(*store.Load(2)).draft);
  store.Autosave("MODE 0\n");
  EXPECT_EQ(store.LoadAutosave(), std::optional<std::string>("MODE 0\n"));
}

}  // namespace
}  // namespace qv::editor
