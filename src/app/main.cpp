/*
 * Picks the subcommand named by the first argument, hands it the arguments that follow and returns
 * its result as the exit status. Status 2 means the command line named no known command.
 */
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/commands.h"
#include "app/help.h"

namespace {

void PrintUsage() {
  std::printf(
      "usage: quorvex <command> [options]\n"
      "  play [--level N] [--dev] [--data DIR]   the game in a window (also --data-dir DIR, --seed N,\n"
      "                                          --scene NAME)\n"
      "  sim [--seed N] [--fps N] ...            the headless game, one command a line on stdin\n"
      "                                          (also --data DIR, --levels DIR, --prefs FILE, --size WxH)\n"
      "  levels check DIR                        check level texts\n"
      "  bot [--range A-B] [--runs N] ...        play levels with the aiming bot\n"
      "  bench [--json]                          headless benchmark scenarios\n"
      "quorvex <command> --help lists the options of each.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help")) {
    PrintUsage();
    // Both cases print the usage, but only a bare call counts as a mistake.
    return argc < 2 ? 2 : 0;
  }
  std::string command = argv[1];
  // argc is at least 2 here, so "quorvex sim" gives an empty list.
  qv::app::Args args(argv + 2, argv + argc);
  // An unknown command has no help text, so "quorvex foo --help" falls through to the error at the
  // end.
  if (std::optional<std::string_view> help = qv::app::HelpText(command); help && qv::app::WantsHelp(args)) {
    std::fwrite(help->data(), 1, help->size(), stdout);
    return 0;
  }
  if (command == "play") return qv::app::RunPlay(args);
  if (command == "sim") return qv::app::RunSim(args);
  if (command == "levels") return qv::app::RunLevels(args);
  if (command == "bot") return qv::app::RunBot(args);
  if (command == "bench") return qv::app::RunBench(args);
  std::fprintf(stderr, "quorvex: unknown command \"%s\"\n", command.c_str());
  PrintUsage();
  return 2;
}
