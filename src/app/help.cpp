/*
 * Holds the help text of each subcommand and finds it by name. main looks up the command here
 * first and, if the arguments ask for help, prints the text and never starts the command. The
 * commands themselves use only the hint, which they put at the end of their complaints about bad
 * arguments, so that an error stays short and points to the full list.
 */
#include "app/help.h"

#include <array>
#include <utility>

namespace qv::app {
namespace {

// The texts are written by hand and nothing ties them to the code: the bot's defaults here (1-40,
// 20 runs, seed 1) repeat those in BotOptions, so a change to one needs the same change to the
// other. The count of 5 must match the entries: one more does not compile, while one fewer leaves
// an entry with an empty name, which an empty command would then match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kHelp{{
    {"play",
     "usage: quorvex play [options]\n"
     "The game in a window (portrait, resizable), opening on the title screen.\n"
     "  --level N       open level N at once (stored as the level to play next)\n"
     "  --scene NAME    open the scene NAME (menu, map, game, demo)\n"
     "  --lang CODE     speak en, de, es or fr (default: the title's choice, else the system's language)\n"
     "  --data DIR      the game's data folder (default: found next to the program or where it is "
     "installed)\n"
     "  --data-dir DIR  the player's folder: preferences and screenshots (default: ~/.local/share/quorvex)\n"
     "  --seed N        the random seed (default: from the clock)\n"
     "  --dev           development keys (W wins, L loses, D and M)\n"
     "  --verbose       the terminal shows every log line, the game's diagnostics too\n"
     "  --help          this text\n"},
    {"sim",
     "usage: quorvex sim [options] < COMMANDS\n"
     "The headless game: one command a line on stdin, one JSON answer a line on stdout (`help` lists them).\n"
     "  --seed N        the random seed (default 1)\n"
     "  --fps N         game frames a second, 1..1000 (default 60)\n"
     "  --size WxH      the screen and its screenshots, each side 16..8192 (default 540x960)\n"
     "  --lang CODE     speak en, de, es or fr; system: the stored choice, else the locale (default en)\n"
     "  --data DIR      the game's data folder\n"
     "  --levels DIR    read level N from DIR/N.txt\n"
     "  --prefs FILE    the preference store: a file, or :memory: (default)\n"
     "  --help          this text\n"},
    {"levels",
     "usage: quorvex levels check DIR\n"
     "Checks every level text in DIR and prints file:line: reason for each fault; exits 1 when one has any.\n"
     "  --help          this text\n"},
    {"bot",
     "usage: quorvex bot [options]\n"
     "Plays levels headless with the aiming bot and reports, per level, the runs, wins and stars.\n"
     "  --range A-B     the levels to play, or one level N (default 1-40)\n"
     "  --runs N        runs per level (default 20)\n"
     "  --seed S        the first run's seed (default 1)\n"
     "  --aim KIND      lookahead (default) or random\n"
     "  --jobs N        levels played at once, 1..64 (default 1)\n"
     "  --boosts        spend the boosts the player owns\n"
     "  --levels DIR    read level N from DIR/N.txt\n"
     "  --data DIR      the game's data folder\n"
     "  --json          one JSON report instead of the table\n"
     "  --verbose       the game's log lines go to the terminal\n"
     "  --help          this text\n"},
    {"bench",
     "usage: quorvex bench [options]\n"
     "Benchmark scenarios, headless (bot_full_level, big_drop, render_full, map_drag) or in a real window.\n"
     "  --window        in a window (wake_floor, first_screen, map_still, level_rest, level_played;\n"
     "                  long_play, 10 min, only by --only); needs a display\n"
     "  --seconds S     how long each scenario runs (default 60 headless, 20 in a window)\n"
     "  --only NAME     one scenario\n"
     "  --json          the results as JSON\n"
     "  --help          this text\n"},
}};

}  // namespace

// Compares the whole name, case included. The view returned points into a string literal, so it
// stays valid for the life of the program.
std::optional<std::string_view> HelpText(std::string_view command) {
  for (const auto& [name, text] : kHelp)
    if (name == command) return text;
  return std::nullopt;
}

// Looks at every argument without knowing which ones are values, so "play --lang -h" asks for help
// too. Because main calls this before running a command, ParseBotOptions needs no case for --help.
bool WantsHelp(const Args& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// The text ends its own line, so callers print it last and add no newline. The view is copied into
// a string first because a string and a string_view cannot be joined with +.
std::string HelpHint(std::string_view command) {
  return "see `quorvex " + std::string(command) + " --help` for its options\n";
}

}  // namespace qv::app
