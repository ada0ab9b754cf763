#pragma once
// The player's language. Every text a player reads goes through Tr, keyed by its English form, so the English
// text in the code is both what an English player reads and the key of its translations. Until a language is
// chosen (or when a text has no translation) Tr gives the English text back.
//
// A text with parts filled in at run time keeps them as numbered places in its key ("Level {0}"), so a
// translation can put them where its grammar wants them: TrFormat("Level {0}", {FormatNumber(7)}).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

std::string Tr(std::string_view english);
// Marks a text of a table for the catalogue where the table is made; Tr translates it where it is shown.
constexpr const char* TrKey(const char* english) {
  return english;
}
std::string TrFormat(std::string_view english, const std::vector<std::string>& parts);
// The parts of `text` when it is the text with places `pattern` ("Level {0}") filled in, by place number
// (each part at least one character); nothing when it is not. The inverse of TrFormat before translation.
std::optional<std::vector<std::string>> FilledPlaces(std::string_view pattern, std::string_view text);

// The catalogue Tr reads: English texts to their translations in the language `code` ("de", "fr"...).
// An empty code (the start) means English, where Tr gives every key back as it is.
using Catalogue = std::map<std::string, std::string, std::less<>>;
void SetLanguage(std::string code, Catalogue catalogue);
const std::string& CurrentLanguage();

// A whole number as the current language writes it: 12,345 in English, 12.345 in German and Spanish,
// 12 345 in French (a narrow no-break space). English and Spanish leave a four-digit number ungrouped (1234
// and 1000), German and French group it (1.234, 1 234).
std::string FormatNumber(long long value);

}  // namespace qv
