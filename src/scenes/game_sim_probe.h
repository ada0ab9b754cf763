#pragma once
// What `quorvex sim` reads of a running level: the game state, the level, its mode, the moves left, the
// target progress and every resting field bubble; whether a shot can be fired and whether the last turn has
// settled. Registered on the scene as its SimProbe while its object lives.
#include <unordered_set>

#include "platform/scene.h"
#include "runtime/sim_probe.h"

namespace qv {

class GameSimProbe : public Component, public runtime::SimProbe {
 public:
  // When the game scene is built: becomes the scene's SimProbe.
  void Awake() override;
  // When the scene goes: stops being the scene's SimProbe.
  void OnDestroy() override;
  // Every frame from the start of a turn until it has settled: counts the bubbles that began to fall or
  // burst.
  void LateUpdate() override;

  std::string GameStateName() const override;
  // Adds the level, mode, moves, target, score, stars, combo, doubleScore, the resting field bubbles, the
  // two launcher bubbles, the count of falling bubbles, and `sounds`: the clips played since the previous
  // state object.
  void AddStateFields(nlohmann::json& state) const override;
  void AddLevelFields(nlohmann::json& state) const override;
  bool ShooterReady() const override;
  void BeginTurn() override;
  bool TurnSettled() const override;
  runtime::TurnCounters TurnResult() const override;

 private:
  nlohmann::json SoundsSinceLastState() const;
  bool watching_ = false;
  bool turnRunning_ = false;
  long long scoreAtStart_ = 0;
  std::unordered_set<uint64_t> popped_, fell_;
  mutable uint64_t soundsSeen_ = 0;  // plays of the recording backend already listed in a state object
};

}  // namespace qv
