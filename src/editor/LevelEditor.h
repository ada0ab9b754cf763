#pragma once
// The editor scene's controller: the level being edited, the palette's chosen code, the rows in view, and
// what the panel and the findings show. A press or a drag over the field paints the chosen code into each
// cell the pointer passes; every change is checked at once (the findings of `levels check`, placed as
// row:column) and autosaved, so nothing made is lost when the editor is left or the game ends.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/level_draft.h"
#include "editor/my_levels.h"
#include "editor/suggest_runs.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace qv::editor {

inline constexpr int kVisibleRows = 12;

class LevelEditor : public Component {
 public:
  // What the scene builder hands over: the cell pictures by visible row and column, and the labels.
  std::array<std::array<Ref<Image>, kColumns>, kVisibleRows> cells;
  std::array<Ref<Image>, kCellCodes> paletteMarks;
  Ref<Text> modeLabel, movesLabel, coloursLabel, rowsLabel, findingsLabel, fileLabel;
  std::array<Ref<Text>, 3> starLabels;
  // The Suggest panel: its text, the progress bar's fill (its width the share of runs done) and its buttons.
  Ref<GameObject> suggestPanel, suggestUse, suggestCancel;
  Ref<Text> suggestLabel;
  Ref<GameObject> suggestFill;
  float suggestFillWidth = 0;

  // Start: the autosave comes back, or an empty level.
  void Start() override;
  // Per frame: a held pointer over the field paints; the bot's runs of Suggest are looked after.
  void Update() override;
  // Leaving the editor stops the runs that still go.
  void OnDestroy() override;

  void Choose(int code);
  void Paint(int visibleRow, int column);
  void Scroll(int rows);
  void CycleMode();
  void AddMoves(int delta);
  void AddColours(int delta);
  void AddStar(int index, int delta);
  void NewLevel();
  // Saves as my-levels/N.txt (the number it was opened from or saved as, else the next free one).
  void Save();
  // Plays the level at once in the game scene, on a copy of the profile; the editor comes back after it.
  void Test();
  // Opens the next saved level after the one open (round to the first).
  void OpenNext();
  // The bot plays the level a few times beside the game and proposes moves and star thresholds.
  void Suggest();
  // Takes the proposal (moves and stars); CloseSuggestion stops the runs or puts the proposal away.
  void UseSuggestion();
  void CloseSuggestion();
  bool suggesting() const { return suggest_ && suggest_->running(); }

  const LevelDraft& draft() const { return draft_; }
  static const char* SpriteOf(int code, int mode);

 private:
  void Changed();
  // No finding is an error; else the player is told to mend them first.
  bool Ready();
  void Show();
  void ShowSuggestion();
  void Tell(const std::string& message);
  MyLevels* Store() const;

  LevelDraft draft_;
  int chosen_ = 1;
  int top_ = 0;     // the first row in view
  int number_ = 0;  // the my-levels number the level was opened from or saved as; 0: not yet saved
  std::vector<DraftFinding> findings_;
  std::unique_ptr<SuggestRuns> suggest_;
  bool suggestionShown_ = false;
};

}  // namespace qv::editor
