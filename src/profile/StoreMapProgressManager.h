#pragma once
// `StoreMapProgressManager`: the map's progress in the preference store, under "Level.{0:000}.StarsCount"
// (the key the win sequence writes too, so the map and the level see one progress). Without a store bound it
// reads 0 and writes nothing.
#include "platform/prefs.h"
#include "profile/IMapProgressManager.h"

namespace qv {

class StoreMapProgressManager : public IMapProgressManager {
 public:
  explicit StoreMapProgressManager(Prefs* prefs = nullptr) : prefs_(prefs) {}
  void Bind(Prefs* prefs) { prefs_ = prefs; }
  Prefs* prefs() const { return prefs_; }

  int32_t LoadLevelStarsCount(int32_t level) override;
  // Writes and saves at once, as every profile change does.
  void SaveLevelStarsCount(int32_t level, int32_t starsCount) override;
  void ClearLevelProgress(int32_t level) override;

 private:
  Prefs* prefs_;
};

}  // namespace qv
