/*
 * Holds a level draft that the player paints cell by cell, checks, saves, tries out, or hands to
 * the bot for a suggestion of moves and star thresholds. Edits change draft_ and end in Changed,
 * which checks the draft, autosaves it and redraws through Show; scrolling and choosing a bubble
 * only redraw. Update paints under a held pointer and polls the bot runs. While the suggestion
 * panel is open the edit methods do nothing, so the result still fits the draft the runs were
 * started with.
 */
#include "editor/LevelEditor.h"

#include <algorithm>

#include "editor/calibration.h"
#include "flow/level_trial.h"
#include "platform/i18n.h"
#include "platform/input.h"
#include "ui/Toast.h"

namespace qv::editor {
namespace {

constexpr float kToastSeconds = 4;
constexpr int kStarButtonStep = 500;
constexpr size_t kFindingsShown = 4;
// Indexed by draft_.mode, so the order must follow the mode numbers 0 to 2. Show translates the
// names when it draws them.
const char* const kModeNames[] = {TrKey("Vertical"), TrKey("Animals"), TrKey("Rounded")};

}  // namespace

const char* LevelEditor::SpriteOf(int code, int mode) {
  static const char* const sprites[kCellCodes] = {
      "particle_dot", "ball_blue",    "ball_green",   "ball_red",   "ball_violet",
      "ball_yellow",  "ball_rainbow", "animal_chick", "ball_light", "ball_cloud"};
  // Code 7 is the one cell whose picture depends on the mode, which is why a change of mode has to
  // redraw the field.
  if (code == 7 && mode == 2) return "ball_centerball";
  return sprites[std::clamp(code, 0, kCellCodes - 1)];
}

MyLevels* LevelEditor::Store() const {
  return scene().Service<MyLevels>();
}

void LevelEditor::Start() {
  // An autosave that is missing or cannot be read leaves the default draft in place. It holds only
  // the level's text, so number_ is not restored with it.
  if (MyLevels* store = Store())
    if (std::optional<std::string> saved = store->LoadAutosave())
      if (DraftRead read = ReadLevelText(*saved); read.draft) draft_ = *read.draft;
  // Checked and shown directly, since Changed would also write the autosave again.
  findings_ = CheckDraft(draft_);
  Show();
}

void LevelEditor::Update() {
  if (suggesting()) {
    suggest_->Poll();
    ShowSuggestion();
  }
  const Input* input = scene().Service<Input>();
  if (!input || !input->PointerHeld() || suggestionShown_) return;
  const Vec2 at = input->pointerPosition();
  // Runs in each frame the pointer is held, so a drag paints the cells it passes over; cells are
  // tested by their screen rectangles.
  for (int r = 0; r < kVisibleRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (const Image* cell = cells[static_cast<size_t>(r)][static_cast<size_t>(c)].get();
          cell && RectTransform::Of(cell->gameObject()).ScreenRect().Contains(at))
        Paint(r, c);
}

void LevelEditor::OnDestroy() {
  suggest_.reset();
}

void LevelEditor::Choose(int code) {
  chosen_ = std::clamp(code, 0, kCellCodes - 1);
  Show();
}

void LevelEditor::Paint(int visibleRow, int column) {
  if (suggestionShown_) return;  // the level stays as the bot plays it
  // The grid shows a window on the draft: with top_ at 10, visible row 3 is draft row 13.
  const int row = top_ + visibleRow;
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  uint8_t& cell = draft_.cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
  // Without this a finger resting on a cell would check and autosave the whole draft in every
  // frame.
  if (cell == chosen_) return;
  cell = static_cast<uint8_t>(chosen_);
  Changed();
}

void LevelEditor::Scroll(int rows) {
  // The upper limit keeps top_ + r inside the draft for every visible row, which Show relies on
  // when it indexes the cells.
  top_ = std::clamp(top_ + rows, 0, kRows - kVisibleRows);
  Show();
}

void LevelEditor::CycleMode() {
  if (suggestionShown_) return;  // the level stays as the bot plays it
  draft_.mode = (draft_.mode + 1) % 3;
  Changed();
}

void LevelEditor::AddMoves(int delta) {
  if (suggestionShown_) return;  // the level stays as the bot plays it
  draft_.moves = std::clamp(draft_.moves + delta, 1, 999);
  Changed();
}

void LevelEditor::AddColours(int delta) {
  if (suggestionShown_) return;  // the level stays as the bot plays it
  draft_.colorLimit = std::clamp(draft_.colorLimit + delta, 1, 5);
  Changed();
}

void LevelEditor::AddStar(int index, int delta) {
  if (suggestionShown_) return;  // the level stays as the bot plays it
  int& stars = draft_.stars[static_cast<size_t>(std::clamp(index, 0, 2))];
  // A threshold of 700 goes down to 200 and then to 0, not to -300; the next step up gives 500, so
  // the odd 200 is lost.
  stars = std::clamp(stars + delta * kStarButtonStep, 0, 10'000'000);
  Changed();
}

void LevelEditor::NewLevel() {
  if (suggestionShown_) return;  // the level stays as the bot plays it
  draft_ = LevelDraft{};
  // Zero stands for a level without a number: the next Save takes a free one instead of writing
  // over the level edited before.
  number_ = 0;
  top_ = 0;
  Changed();
}

// Every change to the draft has to end here. The findings come first because Show prints them and
// Save and Ready judge by them; the autosave is written even when they hold errors, so unfinished
// work is kept.
void LevelEditor::Changed() {
  findings_ = CheckDraft(draft_);
  if (MyLevels* store = Store()) store->Autosave(WriteLevelText(draft_));
  Show();
}

void LevelEditor::Save() {
  MyLevels* store = Store();
  if (!store) return;
  // Only findings marked as errors block saving; the others are merely listed.
  const bool blocked =
      std::any_of(findings_.begin(), findings_.end(), [](const DraftFinding& f) { return f.error; });
  if (blocked) {
    Tell(Tr("The level is not ready: mend what the list says first."));
    return;
  }
  const int number = number_ > 0 ? number_ : store->NextFree();
  if (auto problem = store->Save(number, WriteLevelText(draft_))) {
    Tell(TrFormat("The level could not be saved ({0}).", {*problem}));
    return;
  }
  // Taken over only once the store has saved, so a failed first save leaves the draft a new level.
  // Later saves go to the same number.
  number_ = number;
  Tell(TrFormat("Saved as my level {0}.", {std::to_string(number)}));
  Show();
}

// Judges by the stored findings, without a new check, so they have to match the draft; Start and
// Changed see to that.
bool LevelEditor::Ready() {
  const bool ready =
      std::none_of(findings_.begin(), findings_.end(), [](const DraftFinding& f) { return f.error; });
  if (!ready) Tell(Tr("The level is not ready: mend what the list says first."));
  return ready;
}

void LevelEditor::Test() {
  auto* trial = scene().Service<LevelTrialService>();
  if (!trial || !Ready()) return;
  // Tries the draft as it stands, whether or not it has been saved.
  trial->Try(WriteLevelText(draft_), scene().activeSceneName(), Tr("Test level"));
}

void LevelEditor::OpenNext() {
  if (suggestionShown_) return;  // the level stays as the bot plays it
  MyLevels* store = Store();
  const std::vector<int> numbers = store ? store->Numbers() : std::vector<int>();
  if (numbers.empty()) {
    Tell(Tr("No level of yours is saved yet."));
    return;
  }
  // Needs the numbers in ascending order. With levels 2, 5 and 9, level 5 leads to 9, 9 wraps
  // round to 2, and a new level (0) leads to 2.
  auto next = std::upper_bound(numbers.begin(), numbers.end(), number_);
  const int number = next == numbers.end() ? numbers.front() : *next;
  std::optional<std::string> text = store->Load(number);
  DraftRead read = text ? ReadLevelText(*text) : DraftRead{std::nullopt, Tr("it cannot be read")};
  if (!read.draft) {
    // A text from elsewhere that the reader refuses: said, and the level being edited stays as it is.
    Tell(TrFormat("My level {0} cannot be opened: {1}", {std::to_string(number), read.problem}));
    number_ = number;
    return;
  }
  draft_ = *read.draft;
  number_ = number;
  top_ = 0;
  Changed();
}

void LevelEditor::Suggest() {
  if (!Ready()) return;
  if (!suggest_) suggest_ = std::make_unique<SuggestRuns>();
  // When the runs cannot start, the panel stays closed and the draft stays open to edits.
  if (auto problem = suggest_->Start(draft_)) {
    Tell(*problem);
    return;
  }
  suggestionShown_ = true;
  ShowSuggestion();
}

void LevelEditor::UseSuggestion() {
  if (!suggest_ || suggest_->running() || !suggest_->suggestion()) return;
  // A reference into suggest_, so its values are copied into the draft before CloseSuggestion
  // cancels the runs.
  const Suggestion& s = *suggest_->suggestion();
  if (s.moves) draft_.moves = *s.moves;
  if (s.stars) draft_.stars = *s.stars;
  CloseSuggestion();
  Changed();
}

// Serves both for stopping runs under way and for closing a finished result; clearing the flag
// lets the edit methods work again.
void LevelEditor::CloseSuggestion() {
  if (suggest_) suggest_->Cancel();
  suggestionShown_ = false;
  ShowSuggestion();
}

void LevelEditor::ShowSuggestion() {
  // Comes before the early return, so that a call after closing still hides the panel.
  if (GameObject* panel = suggestPanel.get()) panel->SetActive(suggestionShown_);
  if (!suggestionShown_ || !suggest_) return;
  const bool done = !suggest_->running();
  const std::optional<Suggestion>& s = suggest_->suggestion();
  if (GameObject* fill = suggestFill.get()) {
    // With 3 of 12 runs finished the bar is a quarter of its full width. Once the runs are over it
    // is full, even if they ended early with a problem.
    const float share = done ? 1.f
                             : static_cast<float>(suggest_->finishedRuns()) /
                                   static_cast<float>(SuggestRuns::totalRuns());
    RectTransform::Of(*fill).sizeDelta.x = suggestFillWidth * share;
  }
  // Offered only when both moves and stars were found, the same condition under which the text
  // below names them.
  if (GameObject* use = suggestUse.get()) use->SetActive(done && s && s->moves && s->stars);
  if (GameObject* cancel = suggestCancel.get())
    if (Text* label = cancel->FindChild("Label") ? cancel->FindChild("Label")->GetComponent<Text>() : nullptr)
      label->text = done ? Tr("Close") : Tr("Cancel");
  // The order of the cases matters: progress while runs are going, then a problem that ended them,
  // then the suggestion; what remains is a bot that found none.
  std::string text;
  if (!done)
    text = TrFormat("The bot plays your level: {0} of {1} runs.",
                    {std::to_string(suggest_->finishedRuns()), std::to_string(SuggestRuns::totalRuns())});
  else if (!suggest_->problem().empty())
    text = suggest_->problem();
  else if (s && s->moves && s->stars)
    text = TrFormat("The bot won {0} of {1} runs with plenty of moves. Suggested: {2} moves; stars at {3}, "
                    "{4} and {5} points.",
                    {std::to_string(s->wins), std::to_string(s->runs), std::to_string(*s->moves),
                     FormatNumber((*s->stars)[0]), FormatNumber((*s->stars)[1]), FormatNumber((*s->stars)[2])});
  else
    text = TrFormat("The bot won none of its {0} runs, even with {1} moves: make the level easier, or set "
                    "moves and stars yourself.",
                    {std::to_string(SuggestRuns::kRunsPerPass), std::to_string(kPlentyOfMoves)});
  if (Text* label = suggestLabel.get()) label->text = text;
}

void LevelEditor::Tell(const std::string& message) {
  Toast::ShowMessage(message, kToastSeconds);
}

// Redraws the whole editor from its fields and changes none of them, so it can be called at any
// time; widgets that are not set are skipped.
void LevelEditor::Show() {
  for (int r = 0; r < kVisibleRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (Image* cell = cells[static_cast<size_t>(r)][static_cast<size_t>(c)].get()) {
        const int code = draft_.cells[static_cast<size_t>(top_ + r)][static_cast<size_t>(c)];
        cell->sprite = SpriteOf(code, draft_.mode);
        cell->color = code == 0 ? Color{0.3f, 0.35f, 0.5f, 0.5f} : Color::White();
      }
  for (int code = 0; code < kCellCodes; ++code)
    if (Image* mark = paletteMarks[static_cast<size_t>(code)].get())
      mark->color = code == chosen_ ? Color{1, 0.62f, 0.1f, 1} : Color{1, 1, 1, 0.15f};
  auto set = [](const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->text = std::move(text);
  };
  set(modeLabel, TrFormat("Mode: {0}", {Tr(kModeNames[draft_.mode])}));
  set(movesLabel, std::to_string(draft_.moves));
  set(coloursLabel, std::to_string(draft_.colorLimit));
  for (size_t i = 0; i < 3; ++i) set(starLabels[i], FormatNumber(draft_.stars[i]));  // points: 12.345 in German
  set(rowsLabel,
      TrFormat("Rows {0}-{1} of {2}",
               {std::to_string(top_ + 1), std::to_string(top_ + kVisibleRows), std::to_string(kRows)}));
  set(fileLabel, number_ > 0 ? TrFormat("My level {0}", {std::to_string(number_)}) : Tr("New level"));
  std::string findings;
  // Lists the first four findings and sums up the rest: six findings give four lines and "... and
  // 2 more".
  for (size_t i = 0; i < findings_.size() && i < kFindingsShown; ++i)
    findings += (i ? "\n" : "") + findings_[i].where + ": " + findings_[i].message;
  if (findings_.size() > kFindingsShown)
    findings += "\n" + TrFormat("... and {0} more", {std::to_string(findings_.size() - kFindingsShown)});
  set(findingsLabel, findings.empty() ? Tr("levels check finds nothing: the level is ready.") : findings);
}

}  // namespace qv::editor
