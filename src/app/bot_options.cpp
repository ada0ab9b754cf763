/*
 * Turns the arguments of the bot command into a BotOptions, then checks the result against the
 * level texts on disk. Parsing touches no files and stops at the first bad argument, so the
 * options may be half filled when a problem comes back. The folder check relies on the range and
 * folders that parsing stored, so it has to run second.
 */
#include "app/bot_options.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/resources.h"
#include "scenes/map_layout.h"

namespace qv::app {
namespace {

// Succeeds only when the number takes up the whole text: "12x" stops before the x and fails,
// though out already holds 12 by then. Empty text, a leading space or plus sign and a value too
// large for T fail too.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first dash: "3-7" gives 3 and 7, while "5" gives 5 and 5. "-3" fails because the
// part before the dash is empty.
bool ParseRange(const std::string& text, int& first, int& last) {
  size_t dash = text.find('-');
  if (dash == std::string::npos) return ParseWhole(text, first) && ParseWhole(text, last);
  return ParseWhole(text.substr(0, dash), first) && ParseWhole(text.substr(dash + 1), last);
}

}  // namespace

std::optional<std::string> ParseBotOptions(const Args& args, BotOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not read it again as an option. The next argument
    // is taken whatever it looks like: in "--runs --json" the value is "--json", which is then
    // refused.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--json") {
      o.json = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--boosts") {
      o.boosts = true;
    } else if (a == "--levels" || a == "--data") {
      const std::string* v = value();
      if (!v || v->empty()) return a + " needs a folder";
      (a == "--levels" ? o.levelsDir : o.dataDir) = *v;
    } else if (a == "--range") {
      const std::string* v = value();
      if (!v || !ParseRange(*v, o.firstLevel, o.lastLevel) || o.firstLevel < 1 || o.lastLevel < o.firstLevel)
        return "--range needs A-B with 1 <= A <= B (or one level number)";
    } else if (a == "--runs") {
      const std::string* v = value();
      if (!v || !ParseWhole(*v, o.runs) || o.runs < 1 || o.runs > 100000)
        return "--runs needs a whole number from 1";
    } else if (a == "--jobs") {
      const std::string* v = value();
      if (!v || !ParseWhole(*v, o.jobs) || o.jobs < 1 || o.jobs > 64)
        return "--jobs needs a whole number 1..64";
    } else if (a == "--seed") {
      const std::string* v = value();
      if (!v || !ParseWhole(*v, o.seed)) return "--seed needs a whole number";
    } else if (a == "--aim") {
      const std::string* v = value();
      if (v && *v == "lookahead") {
        o.aim = bot::AimKind::LookAhead;
      } else if (v && *v == "random") {
        o.aim = bot::AimKind::Random;
      } else {
        return "--aim is lookahead or random";
      }
    } else {
      return "unknown option \"" + a + "\"";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckBotLevels(const BotOptions& o) {
  std::error_code ec;
  if (!o.levelsDir.empty() && !std::filesystem::is_directory(o.levelsDir, ec))
    return "--levels " + o.levelsDir + " is not a folder";
  std::optional<std::filesystem::path> data = Resources::FindDataDir(o.dataDir);
  if (!data && o.levelsDir.empty())
    return "no data folder with level texts (give --data DIR or --levels DIR)";
  Resources resources(data.value_or(std::filesystem::path()));
  if (!o.levelsDir.empty()) resources.Redirect("Levels/", o.levelsDir);
  const int count = scenes::CountLevelTexts(resources);
  // data can be dereferenced here: with no levels folder given, a missing data folder has already
  // returned above.
  const std::string where = o.levelsDir.empty() ? (*data / "Levels").string() : o.levelsDir;
  if (count == 0) return "no level texts (1.txt, 2.txt, ...) in " + where;
  // Parsing keeps firstLevel between 1 and lastLevel, so comparing the upper end is enough. The
  // default range is checked as well: with 12 texts and no --range, the message names 1-40.
  if (o.lastLevel > count)
    return "--range " + std::to_string(o.firstLevel) + "-" + std::to_string(o.lastLevel) + " goes past the " +
           std::to_string(count) + " level texts in " + where;
  return std::nullopt;
}

}  // namespace qv::app
