#include "ui/level_title.h"

#include "flow/level_trial.h"
#include "platform/i18n.h"

namespace qv {

std::optional<std::string> OwnLevelTitle(const Scene& scene) {
  const LevelTrialService* trial = scene.Service<LevelTrialService>();
  return trial ? trial->TrialTitle() : std::nullopt;
}

std::string LevelTitle(const Scene& scene, int32_t level) {
  if (std::optional<std::string> own = OwnLevelTitle(scene)) return *own;
  // A replay of someone's own level plays without a title of its own; its number says nothing to a player.
  if (IsOwnLevel(level)) return Tr("Player's level");
  return TrFormat("Level {0}", {std::to_string(level)});
}

bool IsOwnLevel(int32_t level) {
  return level == kTrialLevel;
}

}  // namespace qv
