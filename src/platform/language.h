#pragma once
// Which language the game speaks: the player's choice in the settings when there is one, else the system's
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as gettext reads them; in a browser, the page's language), else
// English. The translations are data/locale/<code>.po.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv {

class Resources;

// The languages the game ships, English first: "en", "de", "es", "fr".
std::span<const std::string_view> ShippedLanguages();
// A language's own name for itself, as the settings list it ("Deutsch"); the code itself for others.
std::string_view LanguageName(std::string_view code);

// The shipped language a locale names ("de_DE.UTF-8" and "de" give "de"; "C", "POSIX" and unknown ones
// nothing). LANGUAGE may list several, split by colons: the first shipped one wins.
std::optional<std::string> ShippedLanguageOf(std::string_view locale);

using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
// The system's language, from the environment as gettext reads it; "en" when it names none we ship.
std::string SystemLanguage(const EnvironmentReader& environment);
std::string SystemLanguage();

// The language to speak: `choice` when it is a shipped code, otherwise (empty, "system" or unknown) the
// system's.
std::string ChooseLanguage(std::string_view choice, const EnvironmentReader& environment);
std::string ChooseLanguage(std::string_view choice);

// Makes `code` the language Tr speaks, reading its catalogue from the data folder. English needs none. A
// missing or damaged catalogue is a warning: the texts it lacks stay English. False when no catalogue could
// be read for a language other than English.
bool UseLanguage(const std::string& code, const Resources& resources);

}  // namespace qv
