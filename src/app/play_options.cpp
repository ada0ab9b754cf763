/*
 * Turns the command's words into option fields in one pass from left to right. The first bad word
 * ends the pass with an error text, and fields set before it keep their new values.
 */
#include "app/play_options.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace qv::app {
namespace {

// The number must fill the whole text: "12x", "+5", an empty word and a value too large for long
// long all fail.
bool ParseWhole(const std::string& text, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<std::string> ParsePlayOptions(const Args& args, PlayOptions& o) {
  bool sceneGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dev" || a == "--verbose") {
      (a == "--dev" ? o.dev : o.verbose) = true;
      continue;
    }
    // Names are checked before a value is fetched, so an unknown last word is reported as unknown
    // rather than as lacking a value. It also leaves --scene as the one name that can reach the
    // final else.
    if (a != "--level" && a != "--data" && a != "--data-dir" && a != "--seed" && a != "--scene" &&
        a != "--lang" && a != "--replay")
      return "unknown option \"" + a + "\"";
    if (i + 1 >= args.size()) return a + " needs a value";
    const std::string& v = args[++i];
    long long n = 0;
    if (a == "--level") {
      if (!ParseWhole(v, n) || n < 1 || n > 100000)
        return "--level wants a level number from 1, not \"" + v + "\"";
      o.level = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!ParseWhole(v, n) || n < 0) return "--seed wants a whole number 0 or more, not \"" + v + "\"";
      o.seed = static_cast<uint64_t>(n);
      o.seedGiven = true;
    } else if (v.empty()) {
      return a + " needs a value";
    } else if (a == "--data") {
      o.dataDir = v;
    } else if (a == "--data-dir") {
      o.userDataDir = v;
    } else if (a == "--lang") {
      o.language = v;
    } else if (a == "--replay") {
      o.replay = v;
    } else {
      o.scene = v;
      sceneGiven = true;
    }
  }
  // Decided after the loop, so --level and --scene may come in either order.
  if (o.level > 0 && !sceneGiven) o.scene = "game";  // a level is played in the game scene
  return std::nullopt;
}

}  // namespace qv::app
