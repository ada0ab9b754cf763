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

inline constexpr int32_t kTrialLevel = 999999;

class LevelTrial : public LevelTrialService {
 public:
  LevelTrial(Scene& scene, Prefs& playerPrefs, Resources& resources)
      : scene_(scene), prefs_(playerPrefs), resources_(resources) {}

  void Try(std::string levelText, std::string backTo) override;
  // The scene is about to build `name`: a trial starts, goes on (the level again, a replay of it) or ends.
  void BeforeSceneBuild(const std::string& name);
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
  std::unique_ptr<Prefs> store_;  // the trial's copy of the profile, the scene's while it is set
  bool returnPending_ = false;
};

}  // namespace qv::runtime
