#pragma once
// Trying out a level that is not in the pack (the editor's Test): the ordinary game scene plays the given
// text on a copy of the profile in memory (no life, boost or gem of the player's is spent, no stars are
// written), and when the level is left the game goes back to the scene it came from, telling how the try
// went. The run's host keeps one as the scene's service.
#include <string>

namespace qv {

class LevelTrialService {
 public:
  virtual ~LevelTrialService() = default;
  // Plays `levelText` from the next frame; `backTo` is the scene to return to once the level is left.
  virtual void Try(std::string levelText, std::string backTo) = 0;
};

}  // namespace qv
