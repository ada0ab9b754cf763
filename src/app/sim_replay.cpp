// The sim's replays: save the level just played as a replay file, play one (or the last level again) to its
// end, and answer where it ended.
#include "app/sim_protocol.h"
#include "runtime/replay_file.h"

namespace qv::app {
namespace {

nlohmann::json Error(std::string message) {
  // The doubled braces make this an object with one key; a single pair would become a two-element
  // array.
  return {{"error", std::move(message)}};
}

}  // namespace

// The word count, command word included, picks the form together with the second word, so `replay
// save` without a file falls through to the usage error.
SimSession::Json SimSession::ReplayCommand(const Words& w) {
  runtime::Replays& replays = host_->replays();
  if (w.size() == 3 && w[1] == "save") {
    const auto& last = replays.last();
    if (!last) return Error("no level has been played to its result screen yet: there is no replay to save");
    if (auto problem = runtime::SaveReplayFile(w[2], *last))
      return Error("cannot write " + w[2] + ": " + *problem);
    return {{"ok", true},
            {"level", last->level},
            {"frames", last->frames.size()},
            {"hash", runtime::HashText(last->finalHash)}};
  }
  if (w.size() == 2 && w[1] == "again") {
    if (!replays.last()) return Error("no level has been played to its result screen yet");
    // Play answers with a problem text when it refuses the replay, so the playback below runs only
    // after it was accepted.
    if (auto problem = replays.Play(*replays.last())) return Error(*problem);
    return PlayReplayToEnd();
  }
  // A replay file named plainly "save" or "again" is not reachable here; "./again" is.
  if (w.size() == 2 && w[1] != "save" && w[1] != "again") {
    auto read = runtime::LoadReplayFile(w[1]);
    if (auto* problem = std::get_if<std::string>(&read)) return Error(*problem);
    if (auto problem = replays.Play(std::move(std::get<runtime::Replay>(read)))) return Error(*problem);
    return PlayReplayToEnd();
  }
  return Error("usage: replay FILE | replay save FILE | replay again");
}

// Callers must have had a replay accepted by Play first, since last() is dereferenced here without
// a check.
SimSession::Json SimSession::PlayReplayToEnd() {
  runtime::Replays& replays = host_->replays();
  replays.PlayToEnd();
  const runtime::Replay& played = *replays.last();
  Json state = StateObject();
  // Differing hashes add no error here: only "same" turns false.
  state["replay"] = {{"level", played.level},
                     {"frames", played.frames.size()},
                     {"hash", runtime::HashText(replays.lastPlaybackHash())},
                     {"recorded", runtime::HashText(played.finalHash)},
                     {"same", replays.lastPlaybackHash() == played.finalHash}};
  return state;
}

}  // namespace qv::app
