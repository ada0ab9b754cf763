#include "ui/level_title.h"

#include "flow/level_trial.h"
#include "platform/i18n.h"

namespace qv {

std::optional<std::string> OwnLevelTitle(const Scene& scene) {
  const LevelTrialService* trial = scene.Service<LevelTrialService>();
  return trial ? trial->TrialTitle() : std::nullopt;
}

std::string LevelTitle(const Scene& scene, int32_t level) {
  return OwnLevelTitle(scene).value_or(TrFormat("Level {0}", {std::to_string(level)}));
}

}  // namespace qv
