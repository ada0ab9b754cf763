#pragma once
// What the level's screens ask of the replays (the run's host keeps them): the level just finished can be
// watched again from its start or saved as a replay file. Reached as the scene's service; a run without one
// (a test scene) shows no replay buttons' effect.
#include <string>

namespace qv {

class ReplayService {
 public:
  virtual ~ReplayService() = default;
  // A finished level's replay is kept (the last one played or watched).
  virtual bool HasReplay() const = 0;
  // Plays the kept replay from the level's start; it begins with the next frame.
  virtual void WatchAgain() = 0;
  // Writes the kept replay into the player's folder; answers what to tell the player.
  virtual std::string SaveReplay() = 0;
  // A replay plays now: the player's taps reach only its strip.
  virtual bool Playing() const = 0;
};

}  // namespace qv
