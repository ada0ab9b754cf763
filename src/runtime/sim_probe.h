#pragma once
// What `quorvex sim` asks of the game. Game code that runs a level registers one on the scene
// (`scene.SetService<SimProbe>(&probe)`, cleared again when it goes); without one the sim answers only what
// the engine knows (scene, frame, time, menus), and `until` and `shoot` say there is no game to ask.
#include <nlohmann/json.hpp>
#include <string>

namespace qv::runtime {

struct TurnCounters {
  int popped = 0;
  int fell = 0;
  long long points = 0;
};

class SimProbe {
 public:
  virtual ~SimProbe() = default;
  // The game state's name ("Playing", "BlockedGame", ...).
  virtual std::string GameStateName() const = 0;
  // Adds the game's fields to the state object (level, mode, moves, score, launcher, field, ...). Only fields
  // that exist in the game are added, never made-up ones.
  virtual void AddStateFields(nlohmann::json& state) const = 0;
  // The same fields less the sounds: what the level is, read without taking anything away from the next
  // state object (a replay hashes it).
  virtual void AddLevelFields(nlohmann::json& state) const = 0;
  // A bubble waits in the launcher and a release now would launch it.
  virtual bool ShooterReady() const = 0;
  // The sim has just released a shot: the counters start from zero for this turn.
  virtual void BeginTurn() = 0;
  // The turn begun last has been processed and nothing moves any more: no shot in flight, the after-turn
  // checks done, the popped bubbles gone, nothing falling, the scroll done.
  virtual bool TurnSettled() const = 0;
  // What the turn begun last has done so far.
  virtual TurnCounters TurnResult() const = 0;
};

}  // namespace qv::runtime
