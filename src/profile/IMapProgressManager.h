#pragma once
// Where the map keeps the best stars of each level. The map asks through this interface so that a test or a
// tool can put its own store in place of the preference store.
#include <cstdint>

namespace qv {

class IMapProgressManager {
 public:
  virtual ~IMapProgressManager() = default;
  // The stars stored for the level, 0 when none.
  virtual int32_t LoadLevelStarsCount(int32_t level) = 0;
  virtual void SaveLevelStarsCount(int32_t level, int32_t starsCount) = 0;
  // Forgets the level's stars.
  virtual void ClearLevelProgress(int32_t level) = 0;
};

}  // namespace qv
