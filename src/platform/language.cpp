/*
 * Settles which language to speak and loads its texts. ChooseLanguage and SystemLanguage only work
 * out a code, from the player's choice or the environment; UseLanguage then reads that code's
 * catalogue and hands it to SetLanguage, which Tr depends on. Wherever nothing usable is found,
 * the result is English. The environment comes in through a reader function, so a caller can
 * supply its own values.
 */
#include "platform/language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/po_catalogue.h"
#include "platform/resources.h"

namespace qv {
namespace {

// A code added here also needs a name in LanguageName and a catalogue under locale/, or
// UseLanguage falls back to English.
constexpr std::array<std::string_view, 4> kShipped{"en", "de", "es", "fr"};

bool IsShipped(std::string_view code) {
  for (std::string_view shipped : kShipped)
    if (shipped == code) return true;
  return false;
}

// "de_DE.UTF-8@euro" -> "de"
std::string_view LanguagePart(std::string_view locale) {
  // Without a separator `end` is npos and substr keeps the whole string.
  size_t end = locale.find_first_of("_.@-");
  return locale.substr(0, end);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file gives nothing, while an empty one gives an empty string.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

std::span<const std::string_view> ShippedLanguages() {
  return kShipped;
}

std::string_view LanguageName(std::string_view code) {
  if (code == "en") return "English";
  if (code == "de") return "Deutsch";
  if (code == "es") return "Español";
  if (code == "fr") return "Français";
  return code;
}

// Tries each piece between colons in turn: in "it:de_AT:fr", "it" is not shipped and "de_AT" is
// cut to "de", which wins before "fr" is reached.
std::optional<std::string> ShippedLanguageOf(std::string_view locale) {
  size_t start = 0;
  // `<=` allows for a trailing colon, after which start equals the size and the last piece is
  // empty.
  while (start <= locale.size()) {
    size_t colon = locale.find(':', start);
    std::string_view one = locale.substr(start, colon == std::string_view::npos ? colon : colon - start);
    std::string code(LanguagePart(one));
    // tolower is undefined for negative values, so bytes above 127 go through unsigned char.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (IsShipped(code)) return code;
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return std::nullopt;
}

std::string SystemLanguage(const EnvironmentReader& environment) {
  // gettext: LC_ALL, then LC_MESSAGES, then LANG name the locale; LANGUAGE (a list) goes before them all
  // unless that locale is "C", where messages stay untranslated.
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = environment(name);
    // A variable set to an empty string counts as unset, and the next one is tried.
    if (value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  if (locale == "C" || locale == "POSIX") return "en";
  // A list that names no shipped language falls through to the locale: LANGUAGE "it" with LANG
  // "fr_FR.UTF-8" gives "fr".
  if (std::optional<std::string> list = environment("LANGUAGE"); list && !list->empty())
    if (std::optional<std::string> code = ShippedLanguageOf(*list)) return *code;
  return ShippedLanguageOf(locale).value_or("en");
}

namespace {
std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  return value ? std::optional<std::string>(value) : std::nullopt;
}
}  // namespace

std::string SystemLanguage() {
  return SystemLanguage(ProcessEnvironment);
}

std::string ChooseLanguage(std::string_view choice, const EnvironmentReader& environment) {
  // The match is exact, so "DE" is not taken as "de" and leads to the system's language.
  if (IsShipped(choice)) return std::string(choice);
  return SystemLanguage(environment);
}

std::string ChooseLanguage(std::string_view choice) {
  return ChooseLanguage(choice, ProcessEnvironment);
}

bool UseLanguage(const std::string& code, const Resources& resources) {
  if (code == "en" || code.empty()) {
    // The empty catalogue also drops the translations of the language spoken before.
    SetLanguage("en", {});
    return true;
  }
  std::optional<std::filesystem::path> path = resources.FilePath("locale/" + code, ".po");
  std::optional<std::string> text;
  if (path) text = ReadFileText(*path);
  // Covers both a path that was not found and a file that could not be read.
  if (!text) {
    LogWarning("language: no catalogue for \"" + code + "\" (data/locale/" + code +
               ".po); the texts stay English");
    SetLanguage("en", {});
    return false;
  }
  PoFile file = ParsePo(*text);
  // Problems in the file are logged but do not stop the switch, and the result is still true.
  for (const std::string& problem : file.problems) LogWarning("language: " + path->string() + ": " + problem);
  SetLanguage(code, CatalogueOf(file));
  LogDebug("language: " + code + ", " + std::to_string(file.entries.size()) + " texts");
  return true;
}

}  // namespace qv
