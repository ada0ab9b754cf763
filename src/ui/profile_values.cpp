/*
 * Reads profile values and changes none of them. Lives, gems and boost counts come from the
 * InitScript instance while there is one, but the open level is read from the store even then.
 * Without a store the key's table default stands in.
 */
#include "ui/profile_values.h"

#include <algorithm>
#include <optional>
#include <string>

#include "levels/level_data.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "profile/InitScript.h"
#include "profile/ProfileKeys.h"

namespace qv {
namespace {
int32_t StoredInt(const Scene& scene, const ProfileKey& key) {
  const Prefs* prefs = scene.Service<Prefs>();
  return prefs ? ReadInt(*prefs, key) : static_cast<int32_t>(key.defaultNumber);
}
}  // namespace

int32_t StoredLifes(const Scene& scene) {
  if (InitScript* profile = InitScript::Instance.get()) return profile->GetLife();
  return std::min(StoredInt(scene, keys::Lifes), kCapOfLife);
}
int32_t StoredGems(const Scene& scene) {
  if (InitScript::Instance) return InitScript::Gems;
  return StoredInt(scene, keys::Gems);
}
int32_t StoredBoostCount(const Scene& scene, BoostType boost) {
  if (const InitScript* profile = InitScript::Instance.get()) return profile->BoostCount(boost);
  return StoredInt(scene, BoostKey(boost));
}
int32_t StoredOpenLevel(const Scene& scene) {
  return StoredInt(scene, keys::OpenLevel);
}
int32_t LevelToPlay(const Scene& scene) {
  // Raises a stored 0 to 1, so callers that need a playable number use this and not
  // StoredOpenLevel.
  return std::max(StoredOpenLevel(scene), 1);
}

Target ChosenLevelTarget(const Scene& scene) {
  const Resources* resources = scene.Service<Resources>();
  // Wraps the resource lookup in the form GetTarget takes. Without a Resources service it answers
  // nullopt for every name.
  LevelTextLoader loader = [resources](const std::string& name) -> std::optional<std::string> {
    if (!resources) return std::nullopt;
    return resources->LoadText(name);
  };
  return LevelData::GetTarget(StoredOpenLevel(scene), loader);
}

}  // namespace qv
