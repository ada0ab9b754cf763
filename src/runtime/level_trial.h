#pragma once
// The host's side of trying out a level (see flow/level_trial.h). The level plays as level kTrialLevel, a
// number beyond any pack, whose text the resources give from memory, on a store that copies the player's.
#include <memory>
#include <optional>
#include <string>

#include "flow/level_trial.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace qv::runtime {

class LevelTrial : public LevelTrialService {
 public:
  LevelTrial(Scene& scene, Prefs& playerPrefs, Resources& resources)
      : scene_(scene), prefs_(playerPrefs), resources_(resources) {}

  void Try(std::string levelText, std::string backTo, std::string title) override;
  std::optional<std::string> TrialTitle() const override;
  // The scene is about to build `name`. A trial starts here when its level is built (before the replays
  // begin recording it, so that they record the level tried out) ...
  void StartIfDue(const std::string& name);
  // ... and ends when another scene is built (after a replay of it has given its store back); the level
  // again or a replay of it goes on with the trial.
  void EndIfLeft(const std::string& name);
  // After a frame: a trial that ended goes back to the scene it came from.
  void AfterFrame();
  bool active() const { return store_ != nullptr; }

 private:
  void Begin();
  void End();

  Scene& scene_;
  Prefs& prefs_;
  Resources& resources_;
  std::optional<std::string> pendingText_;
  std::string backTo_;
  std::string pendingTitle_, title_;
  std::unique_ptr<Prefs> store_;  // the trial's copy of the profile, the scene's while it is set
  bool returnPending_ = false;
};

}  // namespace qv::runtime
