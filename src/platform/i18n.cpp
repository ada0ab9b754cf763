#include "platform/i18n.h"

#include <cstdlib>
#include <utility>

namespace qv {
namespace {

struct Language {
  std::string code;
  Catalogue catalogue;
};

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

}  // namespace

std::string Tr(std::string_view english) {
  const Catalogue& catalogue = Active().catalogue;
  auto found = catalogue.find(english);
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
  std::string digits =
      std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
  Grouping grouping = GroupingOf(Active().code);
  std::string out = value < 0 ? "-" : "";
  if (digits.size() < grouping.minimumDigits) return out + digits;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += grouping.separator;
    out += digits[i];
  }
  return out;
}

}  // namespace qv
