/*
 * Chooses the image's sprite from the level target on the map and from the level mode elsewhere.
 * Awake must save the original sprite before Apply first replaces it, as it is the fallback.
 */
#include "ui/TargetIcon.h"

#include "levels/level_data.h"
#include "platform/ui/image.h"
#include "ui/profile_values.h"

namespace qv {

void TargetIcon::Awake() {
  if (const auto* image = gameObject().GetComponent<Image>()) ownPicture_ = image->sprite;
}

void TargetIcon::OnEnable() {
  Apply();
}

void TargetIcon::Start() {
  Apply();
}

void TargetIcon::Apply() {
  auto* image = gameObject().GetComponent<Image>();
  if (!image) return;
  const int entry = scene().activeSceneName() == "map" ? static_cast<int>(ChosenLevelTarget(scene()))
                                                       : static_cast<int>(LevelData::mode);
  // With only one entry in the list, target 1 also falls back to the original picture.
  if ((entry == 0 || entry == 1) && static_cast<size_t>(entry) < targets.size())
    image->sprite = targets[static_cast<size_t>(entry)];
  else
    image->sprite = ownPicture_;
}

}  // namespace qv
