#pragma once
// The levels the benchmarks play, made by the benchmark itself (so its figures do not move when the pack is
// retuned), in a temporary folder that lives as long as the LevelFolder.
#include <filesystem>
#include <string>

#include "bot/game_driver.h"

namespace qv::app {

inline constexpr int kFullLevel = 1;  // a full 70-row field of 770 bubbles in 2 x 2 patches of four colours
inline constexpr int kDropLevel = 2;  // a red frame that holds 603 bubbles: one shot drops them all
inline constexpr double kBenchFrameTime = 1.0 / 60.0;

std::string FullFieldLevel();
std::string BigDropLevel();

class LevelFolder {
 public:
  LevelFolder();
  ~LevelFolder();
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;
  std::string path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

// A driver on those levels at the benchmark's fixed frame time, seeded alike for every scenario.
bot::DriverOptions DriverFor(const LevelFolder& levels, bool draw);

}  // namespace qv::app
