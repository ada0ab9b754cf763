/*
 * Translates, fills and formats the texts a player reads, from one process-wide language state
 * that SetLanguage replaces whole. Tr, TrFormat and FormatNumber read that state at each call, so
 * a string built before a switch keeps its old language. FilledPlaces works the other way,
 * recovering the parts from a finished text, and uses just the pattern it is given, not the
 * catalogue.
 */
#include "platform/i18n.h"

#include <cstdlib>
#include <utility>

namespace qv {
namespace {

struct Language {
  std::string code;
  Catalogue catalogue;
};

// Built on first use with an empty code and catalogue, so Tr finds nothing and gives its keys back
// until SetLanguage runs.
Language& Active() {
  static Language language;
  return language;
}

// The thousands separator of a language and the fewest digits a number needs before it is grouped.
struct Grouping {
  std::string_view separator;
  size_t minimumDigits;
};

Grouping GroupingOf(std::string_view code) {
  if (code == "de") return {".", 4};
  if (code == "es") return {".", 5};
  if (code == "fr") return {"\u202F", 4};
  return {",", 5};
}

// The number of a place "{N}" at the start of `pattern` and the place's length; nothing when none starts there.
std::optional<std::pair<size_t, size_t>> PlaceAt(std::string_view pattern) {
  if (pattern.size() < 3 || pattern[0] != '{') return std::nullopt;
  const size_t close = pattern.find('}');
  // Turns down "{}", whose closing brace is at index 1.
  if (close == std::string_view::npos || close < 2) return std::nullopt;
  const std::string_view digits = pattern.substr(1, close - 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // "{12}" gives the number 12 and the length 4, both braces counted.
  return std::pair{std::strtoul(std::string(digits).c_str(), nullptr, 10), close + 1};
}

// Matches by recursion: a literal byte must equal the text's next byte, while a place tries ever
// longer pieces until the rest of the pattern fits. `parts` is filled as the recursion returns,
// once the rest has matched.
bool MatchPlaces(std::string_view pattern, std::string_view text, std::vector<std::string>& parts) {
  if (pattern.empty()) return text.empty();
  if (std::optional<std::pair<size_t, size_t>> place = PlaceAt(pattern)) {
    const auto [index, length] = *place;
    if (index >= 100) return false;  // no text has so many places
    // Numbers the pattern skips stay as empty strings: "{2}" alone gives three parts.
    if (parts.size() <= index) parts.resize(index + 1);
    // Shortest piece first, so "{0} {1}" against "a b c" gives "a" and "b c".
    for (size_t taken = 1; taken <= text.size(); ++taken) {
      if (!MatchPlaces(pattern.substr(length), text.substr(taken), parts)) continue;
      parts[index] = std::string(text.substr(0, taken));
      return true;
    }
    return false;
  }
  return !text.empty() && text[0] == pattern[0] && MatchPlaces(pattern.substr(1), text.substr(1), parts);
}

}  // namespace

std::optional<std::vector<std::string>> FilledPlaces(std::string_view pattern, std::string_view text) {
  std::vector<std::string> parts;
  if (!MatchPlaces(pattern, text, parts)) return std::nullopt;
  return parts;
}

std::string Tr(std::string_view english) {
  const Catalogue& catalogue = Active().catalogue;
  auto found = catalogue.find(english);
  // An entry with an empty translation counts as untranslated.
  if (found == catalogue.end() || found->second.empty()) return std::string(english);
  return found->second;
}

std::string TrFormat(std::string_view english, const std::vector<std::string>& parts) {
  std::string pattern = Tr(english);
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    size_t close = pattern.find('}', i);
    if (pattern[i] == '{' && close != std::string::npos && close > i + 1) {
      std::string_view digits(pattern.data() + i + 1, close - i - 1);
      if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
        size_t index = std::strtoul(std::string(digits).c_str(), nullptr, 10);
        // A place without a part is dropped from the output. Inserted parts are not scanned again,
        // so braces inside them stay as they are.
        if (index < parts.size()) out += parts[index];
        i = close;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

void SetLanguage(std::string code, Catalogue catalogue) {
  Active() = Language{std::move(code), std::move(catalogue)};
}

const std::string& CurrentLanguage() {
  return Active().code;
}

std::string FormatNumber(long long value) {
  // Adding 1 before negating keeps the lowest long long from overflowing; -5 becomes 4 + 1.
  std::string digits =
      std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
  Grouping grouping = GroupingOf(Active().code);
  std::string out = value < 0 ? "-" : "";
  if (digits.size() < grouping.minimumDigits) return out + digits;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes where a multiple of three digits remains: 12345 gets it at i = 2, with
    // three left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += grouping.separator;
    out += digits[i];
  }
  return out;
}

}  // namespace qv
