#include "levels/level_reader.h"

#include <array>
#include <string>

#include "levels/level_data.h"
#include "platform/log.h"

namespace qv {
namespace {

using Problem = std::optional<std::string>;

std::string RowName(int32_t row) {
  return "map row " + std::to_string(row + 1);
}

// One pass over one level text; holds the counters that live only while it is read.
class GameLevelReader {
 public:
  GameLevelReader(LevelReadContext& context, Random& random, LevelReadTrace* trace)
      : context_(context), random_(random), trace_(trace) {}

  std::optional<LevelReadError> Read(std::string_view mapText) {
    LevelData::colorsDict.clear();
    for (const LevelLine& line : CutLevelLines(mapText)) {
      std::optional<LevelKeyword> keyword = KeywordOf(line.text);
      Problem problem = keyword ? ReadKeywordLine(line, *keyword) : ReadMapRow(line);
      if (problem) return LevelReadError{context_.levelNumber, line.number, std::move(*problem)};
    }
    if (LevelData::colorsDict.empty()) FillColorFallback();
    return std::nullopt;
  }

 private:
  Problem ReadKeywordLine(const LevelLine& line, LevelKeyword keyword) {
    KeywordNumbers numbers = ReadKeywordNumbers(line.text, keyword);
    if (!numbers.problem.empty()) return numbers.problem;
    const std::vector<int32_t>& v = numbers.values;
    switch (keyword) {
      case LevelKeyword::MODE:
        LevelData::mode = static_cast<ModeGame>(v[0]);
        break;
      case LevelKeyword::SIZE:
        context_.maxCols = v[0];
        break;  // the row count is not used
      case LevelKeyword::LIMIT:
        LevelData::SetLimitAmount(static_cast<float>(v[1]));
        break;  // v[0]: always moves
      case LevelKeyword::COLOR_LIMIT:
        LevelData::colors = v[0];
        break;
      case LevelKeyword::STARS:
        LevelData::star1 = v[0];
        LevelData::star2 = v[1];
        LevelData::star3 = v[2];
        break;
    }
    if (trace_) trace_->keywords.push_back({keyword, line.number, v});
    return std::nullopt;
  }

  Problem ReadMapRow(const LevelLine& line) {
    if (trace_) trace_->rows.push_back({line.number, {}});
    std::vector<std::string_view> pieces = SplitMapRow(line.text);
    for (size_t k = 0; k < pieces.size(); ++k) {
      if (Problem problem = ReadCell(pieces[k], static_cast<int32_t>(k))) return problem;
    }
    ++row_;
    return std::nullopt;
  }

  Problem ReadCell(std::string_view piece, int32_t column) {
    char first = piece.front();
    if (first < '0' || first > '9') {
      return RowName(row_) + ", cell " + std::to_string(column + 1) + ": " + QuotePiece(piece) +
             " is not a decimal digit";
    }
    if (row_ >= LevelData::rows) {
      return RowName(row_) + " is beyond the " + std::to_string(LevelData::rows) + " rows of the field";
    }
    // A cell past the 11th lands where the stride puts it, in the next row, whose own cells overwrite it;
    // only past the end of the table does reading stop. `levels check` reports such a row.
    // 64-bit, so that a huge SIZE cannot overflow on its way to the bounds check.
    int64_t index = static_cast<int64_t>(context_.maxCols) * row_ + column;
    if (index < 0 || index >= LevelData::mapSize) {
      return RowName(row_) + ", cell " + std::to_string(column + 1) + " lies outside the " +
             std::to_string(LevelData::columns) + " x " + std::to_string(LevelData::rows) +
             " table (SIZE gives " + std::to_string(context_.maxCols) + " columns)";
    }
    StoreCell(static_cast<size_t>(index), first - '0');
    return std::nullopt;
  }

  void StoreCell(size_t index, int32_t code) {
    if (code == static_cast<int32_t>(BallColor::centerball) && LevelData::mode == ModeGame::Animals) {
      ++context_.counter;
      if (context_.setTotalTargets) context_.setTotalTargets(context_.counter);
    }
    if (IsPlayColorCode(code) && !HasColor(static_cast<BallColor>(code))) {
      LevelData::colorsDict[nextKey_++] = static_cast<BallColor>(code);
    }
    LevelData::map[index] = code;
    if (trace_) trace_->rows.back().codes.push_back(code);
  }

  static bool HasColor(BallColor color) {
    for (const auto& [key, c] : LevelData::colorsDict) {
      if (c == color) return true;
    }
    return false;
  }

  // A map without colour codes takes yellow and red, then draws the other colours at random. Only five
  // colours exist, so a larger COLOR LIMIT is capped: otherwise the draw could never find a new colour and
  // would not end.
  void FillColorFallback() {
    constexpr std::array<BallColor, 3> kDrawn = {BallColor::blue, BallColor::green, BallColor::violet};
    LevelData::colorsDict = {{0, BallColor::yellow}, {1, BallColor::red}};
    int32_t wanted = LevelData::colors;
    if (wanted > kPlayColorCount) {
      NoteColorLimitCapped();
      wanted = kPlayColorCount;
    }
    for (int32_t i = 0; i < wanted - 2; ++i) {
      BallColor c = BallColor::yellow;
      while (HasColor(c)) c = kDrawn[static_cast<size_t>(random_.Range(0, static_cast<int>(kDrawn.size())))];
      LevelData::colorsDict[i + 2] = c;
    }
  }

  void NoteColorLimitCapped() {
    if (trace_) {
      trace_->colorLimitCapped = true;
      if (!trace_->logCaps) return;
    }
    LogWarning(LevelPath(context_.levelNumber) + ": COLOR LIMIT " + std::to_string(LevelData::colors) +
               " asks for more than the " + std::to_string(kPlayColorCount) + " colours there are; using " +
               std::to_string(kPlayColorCount));
  }

  LevelReadContext& context_;
  Random& random_;
  LevelReadTrace* trace_;
  int32_t nextKey_ = 0;
  int32_t row_ = 0;
};

}  // namespace

std::optional<LevelReadError> ProcessGameDataFromString(std::string_view mapText, LevelReadContext& context,
                                                        Random& random, LevelReadTrace* trace) {
  return GameLevelReader(context, random, trace).Read(mapText);
}

std::optional<LevelReadError> LoadDataFromLocal(int32_t currentLevel, const LevelTextLoader& loader,
                                                LevelReadContext& context, Random& random) {
  context.levelNumber = currentLevel;
  std::optional<LevelReadError> error;
  if (std::optional<std::string> text = LoadLevelText(currentLevel, loader)) {
    error = ProcessGameDataFromString(*text, context, random);
  } else {
    error = LevelReadError{currentLevel, 0, "level text not found"};
  }
  if (error) LogError(Describe(*error));
  return error;
}

}  // namespace qv
