#pragma once
// Playing a level that is not in the pack (the editor's Test, a level of "My levels" on the map): the
// ordinary game scene plays the given text on a copy of the profile in memory (no life, boost or gem of the
// player's is spent, no stars are written), and when the level is left the game goes back to the scene it
// came from, telling how it went. The run's host keeps one as the scene's service.
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

// The number a level of the player's own plays as: beyond any pack, its text served from memory.
inline constexpr int32_t kTrialLevel = 999999;

class LevelTrialService {
 public:
  virtual ~LevelTrialService() = default;
  // Plays `levelText` from the next frame under `title` ("Test", "My level 3"); `backTo` is the scene to
  // return to once the level is left.
  virtual void Try(std::string levelText, std::string backTo, std::string title) = 0;
  // The title of the level being played so, nothing outside one (the level's start panel says it).
  virtual std::optional<std::string> TrialTitle() const = 0;
};

}  // namespace qv
