#include "ui/profile_values.h"

#include <algorithm>
#include <optional>
#include <string>

#include "flow/level_results.h"
#include "levels/level_data.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace qv {
namespace {
int32_t StoredInt(const Scene& scene, const char* key) {
  const Prefs* prefs = scene.Service<Prefs>();
  return prefs ? prefs->GetInt(key, 0) : 0;
}
}  // namespace

int32_t StoredLifes(const Scene& scene) {
  return std::min(StoredInt(scene, "Lifes"), kCapOfLife);
}
int32_t StoredGems(const Scene& scene) {
  return StoredInt(scene, "Gems");
}
int32_t StoredBoostCount(const Scene& scene, const char* boostKey) {
  return StoredInt(scene, boostKey);
}
int32_t StoredOpenLevel(const Scene& scene) {
  const Prefs* prefs = scene.Service<Prefs>();
  return prefs ? prefs->GetInt("OpenLevel", 1) : 1;
}

Target ChosenLevelTarget(const Scene& scene) {
  const Resources* resources = scene.Service<Resources>();
  LevelTextLoader loader = [resources](const std::string& name) -> std::optional<std::string> {
    if (!resources) return std::nullopt;
    return resources->LoadText(name);
  };
  return LevelData::GetTarget(StoredOpenLevel(scene), loader);
}

}  // namespace qv
