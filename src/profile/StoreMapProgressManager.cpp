/*
 * Keeps each level's stars as one preference entry, keyed by StarsCountKey.
 */
#include "profile/StoreMapProgressManager.h"

#include "flow/level_results.h"

namespace qv {

int32_t StoreMapProgressManager::LoadLevelStarsCount(int32_t level) {
  return prefs_ ? prefs_->GetInt(StarsCountKey(level), 0) : 0;
}

// Replaces the stored count even with a lower one.
void StoreMapProgressManager::SaveLevelStarsCount(int32_t level, int32_t starsCount) {
  if (!prefs_) return;
  prefs_->SetInt(StarsCountKey(level), starsCount);
  prefs_->Save();
}

// The level then reads 0 again.
void StoreMapProgressManager::ClearLevelProgress(int32_t level) {
  if (!prefs_) return;
  prefs_->DeleteKey(StarsCountKey(level));
  prefs_->Save();
}

}  // namespace qv
