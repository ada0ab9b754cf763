#pragma once
// The options of `quorvex bot`.
#include <cstdint>
#include <optional>
#include <string>

#include "app/commands.h"
#include "bot/bot_runner.h"

namespace qv::app {

struct BotOptions {
  std::string levelsDir;               // --levels DIR
  std::string dataDir;                 // --data DIR
  int firstLevel = 1, lastLevel = 40;  // --range A-B (or one level N)
  int runs = 20;
  uint64_t seed = 1;
  bot::AimKind aim = bot::AimKind::LookAhead;
  int jobs = 1;
  bool json = false;
  bool verbose = false;  // --verbose: the game's log lines go to stderr
  bool boosts = false;   // --boosts: the bot spends the boosts the player owns
};

inline constexpr const char* kBotUsage =
    "usage: quorvex bot [--levels DIR] [--range A-B] [--runs N] [--seed S] [--aim lookahead|random]\n"
    "                   [--jobs N] [--data DIR] [--boosts] [--json] [--verbose]\n";

// Reads the options; the text of the first problem when one is bad.
std::optional<std::string> ParseBotOptions(const Args& args, BotOptions& options);

// Whether the levels to play are there: the folder exists and holds every level of the range (texts 1.txt,
// 2.txt, ... up to the first missing); the text of the problem when not.
std::optional<std::string> CheckBotLevels(const BotOptions& options);

}  // namespace qv::app
