#pragma once
// The texts of the tutorial panel, one entry per tutorial level, read from data/tutorials.json:
//   {"tutorials": [{"level": 1, "title": "...", "text": "...", "picture": "<sprite>"}, ...]}
// A file that is missing or bad gives a clear reason and the built-in texts, so the panel always has
// something to say.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct TutorialEntry {
  int32_t level = 0;
  std::string title;
  std::string text;
  std::string picture;  // a sprite name
};

struct TutorialTexts {
  std::vector<TutorialEntry> entries;  // in the file's order
  std::string problem;                 // why the built-in texts are used; empty when the file was read

  // The entry of that level; null when the level has no tutorial.
  const TutorialEntry* ForLevel(int32_t level) const;
};

// Parses the file's text; `source` names it in the reason.
TutorialTexts ParseTutorialTexts(const std::string& json, const std::string& source);
// The texts the game ships with, for the tutorial levels 1 to 8, 11, 15, 17, 26 and 41.
std::vector<TutorialEntry> BuiltInTutorialTexts();

}  // namespace qv
