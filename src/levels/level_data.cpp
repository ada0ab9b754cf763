/*
 * Reads the mode out of a level text and holds the guarded setter of the move limit. GetTarget
 * goes through LoadLevel, which fetches the text and passes it to ProcesDataFromString; the answer
 * comes back through the shared `mode`, not through a return value.
 */
#include "levels/level_data.h"

#include "platform/log.h"

namespace qv {

void LevelData::SetLimitAmount(float value) {
  limitAmount = value < 0 ? 0.f : value;
}

Target LevelData::GetTarget(int32_t levelNumber, const LevelTextLoader& loader) {
  LoadLevel(levelNumber, loader);
  // The result of LoadLevel is ignored on purpose of the flow: whatever `mode` holds now is
  // answered, and the two enums share their numbers.
  return static_cast<Target>(static_cast<int32_t>(mode));
}

bool LevelData::LoadLevel(int32_t currentLevel, const LevelTextLoader& loader) {
  std::optional<std::string> text = LoadLevelText(currentLevel, loader);
  if (!text) {
    LogError(Describe({currentLevel, 0, "level text not found"}));
    return false;
  }
  if (std::optional<LevelReadError> error = ProcesDataFromString(*text, currentLevel)) {
    LogError(Describe(*error));
    return false;
  }
  return true;
}

std::optional<LevelReadError> LevelData::ProcesDataFromString(std::string_view mapText, int32_t levelNumber) {
  colorsDict.clear();
  for (const LevelLine& line : CutLevelLines(mapText)) {
    if (KeywordOf(line.text) != LevelKeyword::MODE) continue;
    KeywordNumbers numbers = ReadKeywordNumbers(line.text, LevelKeyword::MODE);
    // A mode set by an earlier MODE line stays, even though the reading ends in an error here.
    if (!numbers.problem.empty()) return LevelReadError{levelNumber, line.number, numbers.problem};
    mode = static_cast<ModeGame>(numbers.values[0]);
  }
  return std::nullopt;
}

void LevelData::Reset() {
  map.fill(0);
  mode = ModeGame::Vertical;
  limitAmount = 40.f;
  colorsDict.clear();
  colors = 0;
  star1 = star2 = star3 = 0;
}

}  // namespace qv
