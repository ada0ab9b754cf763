// The profile's part of `quorvex sim`: the `profile` state, the wall clock, the platform's pause and focus
// notifications, and a restart of the game on the same store.
#include <charconv>
#include <cmath>

#include "app/sim_limits.h"
#include "app/sim_protocol.h"
#include "profile/InitScript.h"

namespace qv::app {
namespace {

using Json = nlohmann::json;

Json Ok() {
  return {{"ok", true}};
}
Json Error(std::string message) {
  return {{"error", std::move(message)}};
}

bool ParseSeconds(const std::string& text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Wall-clock times a run may name: from the epoch to the end of year 9999.
constexpr double kLatestEpoch = 253402300799;

}  // namespace

void SimSession::AddProfileState(Json& state) {
  const InitScript* profile = InitScript::Instance.get();
  if (!profile) return;
  state["profile"] = {{"lives", InitScript::Lifes},
                      {"gems", InitScript::Gems},
                      {"FiveBallsBoost", profile->FiveBallsBoost},
                      {"ColorBallBoost", profile->ColorBallBoost},
                      {"FireBallBoost", profile->FireBallBoost},
                      {"restLifeTimer", InitScript::RestLifeTimer}};
}

SimSession::Json SimSession::ClockCommand(const Words& w) {
  double value = 0;
  const bool set = w.size() == 3 && w[1] == "set", advance = w.size() == 3 && w[1] == "advance";
  if ((!set && !advance) || !ParseSeconds(w[2], value))
    return Error("usage: clock set EPOCH | clock advance S (seconds)");
  FakeClock* clock = host_->fakeClock();
  if (!clock) return Error("this run has no settable wall clock");
  const double target = set ? value : clock->Now() + value;
  if (target < 0 || target > kLatestEpoch)
    return Error("the wall clock takes 0 .. " + NumberText(kLatestEpoch) +
                 " (seconds from 1970 to the end of 9999), not " + NumberText(target));
  clock->Set(target);
  return {{"ok", true}, {"clock", target}};
}

SimSession::Json SimSession::AppCommand(const Words& w) {
  if (w.size() == 2 && (w[1] == "pause" || w[1] == "resume")) {
    host_->NotifyPause(w[1] == "pause");
  } else if (w.size() == 3 && w[1] == "focus" && (w[2] == "on" || w[2] == "off")) {
    host_->NotifyFocus(w[2] == "on");
  } else {
    return Error("usage: app pause | app resume | app focus on|off");
  }
  host_->RunFrame(frameTime_);
  return Ok();
}

SimSession::Json SimSession::RestartCommand(const Words& w) {
  if (w.size() != 1) return Error("restart takes no arguments");
  const FakeClock* clock = host_->fakeClock();
  const double wallClock = clock ? clock->Now() : 0;
  host_.reset();  // every disable step runs and the store is saved, as when the window closes
  StartHost(wallClock);
  return Ok();
}

}  // namespace qv::app
