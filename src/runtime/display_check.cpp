/*
 * Gives window opening two checks that return a reason to stop or nullopt: one reads only the
 * environment, so it can run before SDL starts, the other needs the name of the driver SDL picked.
 */
#include "runtime/display_check.h"

#include <cstdlib>

namespace qv::runtime {

std::optional<std::string> MissingDisplayReason() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable set to an empty string counts as unset, and either one alone is enough.
  if ((!x || !*x) && (!wayland || !*wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
  return std::nullopt;
}

std::optional<std::string> NoRealWindowReason(std::string_view driver, std::string_view requested) {
  if (!requested.empty() && requested == driver) return std::nullopt;  // asked for by name: a developer's run
  for (std::string_view invisible : {"offscreen", "dummy", "evdev"})
    if (driver == invisible)
      return "DISPLAY or WAYLAND_DISPLAY names no running display server, and SDL's \"" +
             std::string(driver) + "\" driver would draw nowhere";
  return std::nullopt;
}

}  // namespace qv::runtime
