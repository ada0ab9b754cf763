/*
 * Cuts a level text into numbered lines, keyword numbers and map-row pieces, and words the
 * messages for what cannot be read. A line goes from CutLevelLines to KeywordOf, and then to
 * ReadKeywordNumbers or SplitMapRow; the table kKeywords decides which words count and how many
 * numbers each takes. Lines and pieces are views into the caller's text, which must outlive them.
 */
#include "levels/level_text.h"

#include <array>
#include <charconv>

#include "platform/utf8.h"

namespace qv {
namespace {

struct KeywordInfo {
  LevelKeyword keyword;
  std::string_view text;
  int numbers;
};

// In the order the reader tests them: "COLOR LIMIT " does not start with "LIMIT ", so the order only matters
// for lines that start with two keywords, which cannot happen.
constexpr std::array<KeywordInfo, 5> kKeywords = {{
    {LevelKeyword::MODE, "MODE", 1},
    {LevelKeyword::SIZE, "SIZE", 2},
    {LevelKeyword::LIMIT, "LIMIT", 2},
    {LevelKeyword::COLOR_LIMIT, "COLOR LIMIT", 1},
    {LevelKeyword::STARS, "STARS", 3},
}};

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

const KeywordInfo& InfoOf(LevelKeyword keyword) {
  for (const KeywordInfo& info : kKeywords) {
    if (info.keyword == keyword) return info;
  }
  // Reached only by a keyword that has no row in kKeywords. A new LevelKeyword needs its row
  // there, or it would be handled as MODE.
  return kKeywords[0];
}

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// Makes one pass from left to right and does not search the joined result again: removing "SIZE"
// from "SISIZEZE" leaves "SIZE". The word must not be empty, since `from` would then never
// advance.
std::string RemoveAll(std::string_view text, std::string_view word) {
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, from)) {
    out.append(text.substr(from, at - from));
    from = at + word.size();
  }
  out.append(text.substr(from));
  return out;
}

std::vector<std::string_view> SplitDropEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (from <= text.size()) {
    size_t at = text.find(separator, from);
    if (at == std::string_view::npos) at = text.size();
    if (at > from) parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return parts;
}

// A decimal integer with an optional sign and blanks around it, as the level texts have always been read.
std::optional<int32_t> ParseInteger(std::string_view part) {
  std::string_view digits = Trim(part);
  // from_chars takes a "-" but no "+", so one plus is removed first. "+-5" keeps its plus and is
  // refused instead of being read as -5. The test after the call also refuses "12a", where reading
  // ends early, and 2147483648, which does not fit 32 bits.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  int32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string Describe(const LevelReadError& error) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on chains of + that start with a short
  // literal.
  std::string text = LevelPath(error.levelNumber);
  if (error.line > 0) text.append(":").append(std::to_string(error.line));
  return text.append(": ").append(error.message);
}

std::string LevelPath(int32_t levelNumber) {
  return "Levels/" + std::to_string(levelNumber);
}

std::optional<std::string> LoadLevelText(int32_t levelNumber, const LevelTextLoader& loader) {
  if (!loader) return std::nullopt;
  const std::string path = LevelPath(levelNumber);
  // A text that is found but empty still counts as found; only an empty optional leads to the
  // second lookup.
  if (std::optional<std::string> text = loader(path)) return text;
  return loader(path);
}

std::vector<LevelLine> CutLevelLines(std::string_view text) {
  std::vector<LevelLine> lines;
  int32_t number = 1;
  size_t from = 0;
  while (from < text.size()) {
    size_t at = text.find('\n', from);
    if (at == std::string_view::npos) at = text.size();
    if (at > from) lines.push_back({number, text.substr(from, at - from)});
    ++number;
    from = at + 1;
  }
  return lines;
}

std::optional<LevelKeyword> KeywordOf(std::string_view line) {
  for (const KeywordInfo& info : kKeywords) {
    // The length test comes first so that the character after the keyword exists. "MODE" alone or
    // "MODE" followed by a tab is no keyword line and goes on as a map row.
    if (line.size() > info.text.size() && line.starts_with(info.text) && line[info.text.size()] == ' ') {
      return info.keyword;
    }
  }
  return std::nullopt;
}

std::string_view KeywordText(LevelKeyword keyword) {
  return InfoOf(keyword).text;
}

int NumbersOf(LevelKeyword keyword) {
  return InfoOf(keyword).numbers;
}

KeywordNumbers ReadKeywordNumbers(std::string_view line, LevelKeyword keyword) {
  const KeywordInfo& info = InfoOf(keyword);
  // The parts below are views into this string, so it has to stay a named local until the function
  // returns.
  std::string rest = RemoveAll(line, info.text);
  std::vector<std::string_view> parts = SplitDropEmpty(Trim(rest), '/');
  KeywordNumbers out;
  if (static_cast<int>(parts.size()) < info.numbers) {
    out.problem = std::string(info.text) + " needs " +
                  (info.numbers == 1 ? std::string("a number")
                                     : std::to_string(info.numbers) + " numbers separated by \"/\"") +
                  ", found " + std::to_string(parts.size());
    return out;
  }
  for (int i = 0; i < info.numbers; ++i) {
    std::optional<int32_t> value = ParseInteger(parts[static_cast<size_t>(i)]);
    if (!value) {
      // Drops the numbers already read, so values and problem are never both filled: "STARS
      // 10/x/30" returns no values, not a lone 10.
      out.values.clear();
      out.problem = std::string(info.text) + ": " + QuotePiece(Trim(parts[static_cast<size_t>(i)])) +
                    " is not a decimal integer";
      return out;
    }
    out.values.push_back(*value);
  }
  return out;
}

// No piece is empty, which lets the reader take a piece's first character without a test. Only the
// space separates: "1\t2" with a tab is one piece.
std::vector<std::string_view> SplitMapRow(std::string_view row) {
  return SplitDropEmpty(row, ' ');
}

std::string QuotePiece(std::string_view piece) {
  // Cuts before escaping, so the limit counts the piece's own bytes: 40 control characters are
  // shown whole and can grow to 160 characters.
  const std::string_view shown = Utf8Prefix(piece, kMaxQuotedPieceBytes);
  std::string out = "\"";
  for (char c : shown) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // letters would be spelled out as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          constexpr char kHex[] = "0123456789abcdef";
          out += "\\x";
          out += kHex[(c >> 4) & 0xf];
          out += kHex[c & 0xf];
        } else {
          out += c;
        }
    }
  }
  if (shown.size() == piece.size()) return out + "\"";
  return out + "\u2026\" (" + std::to_string(piece.size()) + " bytes)";
}

}  // namespace qv
