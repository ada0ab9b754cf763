#include "flow/level_results.h"

#include <algorithm>
#include <cstdio>

namespace qv {

std::string StarsCountKey(int32_t level) {
  char key[48];
  std::snprintf(key, sizeof key, "Level.%03d.StarsCount", static_cast<int>(level));
  return key;
}

std::string ScoreKey(int32_t level) {
  return "Score" + std::to_string(level);
}

StoredResult StoreBestResult(Prefs& prefs, int32_t level, int32_t stars, int32_t score) {
  StoredResult result;
  const std::string starsKey = StarsCountKey(level);
  if (prefs.GetInt(starsKey, 0) < stars) {
    prefs.SetInt(starsKey, stars);
    result.stars = true;
  }
  const std::string scoreKey = ScoreKey(level);
  if (prefs.GetInt(scoreKey, 0) < score) {
    prefs.SetInt(scoreKey, score);
    result.score = true;
  }
  if (result.stars || result.score) prefs.Save();
  return result;
}

void GiveLifeBack(Prefs& prefs) {
  const int32_t lifes = std::min(prefs.GetInt("Lifes", 0) + 1, kCapOfLife);
  prefs.SetInt("Lifes", lifes);
  prefs.Save();
}

}  // namespace qv
