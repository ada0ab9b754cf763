#include "app/bench_levels.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "platform/file_writer.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

std::string Head(int colours) {
  return "MODE 0\nSIZE 11/70\nLIMIT 0/200\nCOLOR LIMIT " + std::to_string(colours) +
         "\nSTARS 1000/2000/3000\n";
}

}  // namespace

// 770 bubbles: 2 x 2 patches of four colours, so groups of three and more form everywhere.
std::string FullFieldLevel() {
  static const int kCodes[4] = {1, 3, 5, 2};
  std::string text = Head(4);
  for (int r = 0; r < 70; ++r) {
    for (int c = 0; c < 11; ++c) {
      uint32_t h = static_cast<uint32_t>((r / 2) * 7919 + (c / 2) * 104729) * 2654435761u;
      text += std::to_string(kCodes[(h >> 13) % 4]) + (c < 10 ? " " : "\n");
    }
  }
  return text;
}

// A red frame (columns 0 and 10 from the top row down, joined by the bottom row) is all that holds a block of
// rows 2..68 and columns 1..9 (603 bubbles, one of them an animal) coloured so that no two neighbours match
// (blue, green, yellow by (q - r) mod 3 in axial coordinates). A red shot into the bottom row pops the frame
// and drops the whole block. The Animals mode keeps the empty top places from counting as a won target.
std::string BigDropLevel() {
  static const int kBlock[3] = {1, 2, 5};
  std::string text = "MODE 1\nSIZE 11/70\nLIMIT 0/40\nCOLOR LIMIT 4\nSTARS 1000/2000/3000\n";
  for (int r = 0; r < 70; ++r) {
    for (int c = 0; c < 11; ++c) {
      int code = 0;
      if (c == 0 || c == 10 || r == 69) {
        code = 3;
      } else if (r == 35 && c == 5) {
        code = 7;
      } else if (r >= 2) {
        int q = c - (r - (r & 1)) / 2;
        code = kBlock[((q - r) % 3 + 3) % 3];
      }
      text += std::to_string(code) + (c < 10 ? " " : "\n");
    }
  }
  return text;
}

LevelFolder::LevelFolder() : dir_(MakePrivateTemporaryFolder("quorvex-bench")) {
  if (dir_.empty()) return;  // the bench then finds no level and says so
  std::ofstream(dir_ / (std::to_string(kFullLevel) + ".txt")) << FullFieldLevel();
  std::ofstream(dir_ / (std::to_string(kDropLevel) + ".txt")) << BigDropLevel();
}

LevelFolder::~LevelFolder() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

bot::DriverOptions DriverFor(const LevelFolder& levels, bool draw) {
  bot::DriverOptions o;
  o.seed = 5;
  o.levelsDir = levels.path();
  o.frameTime = static_cast<float>(kBenchFrameTime);
  o.draw = draw;
  o.countTurns = false;
  return o;
}

}  // namespace qv::app
