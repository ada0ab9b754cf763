/*
 * Turns a level's text into one sentence for the player. ChosenLevelGoal loads the text of the
 * stored level, takes the mode from its MODE line, counts the animals only when that mode needs
 * the number, and hands both to LevelGoalText. Missing resources, text or mode give nullopt.
 */
#include "ui/level_goal.h"

#include "levels/level_text.h"
#include "platform/i18n.h"
#include "platform/resources.h"
#include "ui/profile_values.h"

namespace qv {
namespace {

constexpr char kAnimalCode = '7';

std::optional<ModeGame> ModeOf(std::string_view levelText) {
  std::optional<ModeGame> mode;
  for (const LevelLine& line : CutLevelLines(levelText)) {
    if (KeywordOf(line.text) != LevelKeyword::MODE) continue;
    KeywordNumbers numbers = ReadKeywordNumbers(line.text, LevelKeyword::MODE);
    if (!numbers.problem.empty() || numbers.values.empty()) return std::nullopt;
    // The loop goes on, so the last of several readable MODE lines wins, while an unreadable one
    // ends the search with no mode.
    mode = static_cast<ModeGame>(numbers.values[0]);
  }
  return mode;
}

}  // namespace

std::string LevelGoalText(ModeGame mode, int animals) {
  switch (mode) {
    case ModeGame::Vertical:
      return Tr("Free 6 places in the top row");
    case ModeGame::Animals:
      if (animals == 1) return Tr("Free the animal");
      return TrFormat("Free the {0} animals", {FormatNumber(animals)});
    case ModeGame::Rounded:
      return Tr("Free the centre bubble");
  }
  // Reached when the number cast in ModeOf, which is not range-checked, matches no case: the goal
  // is then an empty string, not nullopt.
  return {};
}

int CountAnimals(std::string_view levelText) {
  int animals = 0;
  for (const LevelLine& line : CutLevelLines(levelText)) {
    // Keyword lines are left out so that their numbers are not taken for map cells.
    if (KeywordOf(line.text)) continue;
    for (std::string_view piece : SplitMapRow(line.text))
      if (!piece.empty() && piece.front() == kAnimalCode) ++animals;
  }
  return animals;
}

std::optional<std::string> ChosenLevelGoal(const Scene& scene) {
  const Resources* resources = scene.Service<Resources>();
  if (!resources) return std::nullopt;
  LevelTextLoader loader = [resources](const std::string& name) { return resources->LoadText(name); };
  const std::optional<std::string> text = LoadLevelText(StoredOpenLevel(scene), loader);
  if (!text) return std::nullopt;
  const std::optional<ModeGame> mode = ModeOf(*text);
  if (!mode) return std::nullopt;
  return LevelGoalText(*mode, *mode == ModeGame::Animals ? CountAnimals(*text) : 0);
}

}  // namespace qv
