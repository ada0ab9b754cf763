/*
 * Keeps the stored bests by reading each value first and overwriting it only with a strictly
 * higher one; a life goes through the live profile controller or, without one, straight to the
 * store.
 */
#include "flow/level_results.h"

#include <algorithm>

#include "profile/InitScript.h"

namespace qv {

StoredResult StoreBestResult(Prefs& prefs, int32_t level, int32_t stars, int32_t score) {
  StoredResult result;
  const std::string starsKey = StarsCountKey(level);
  if (ReadInt(prefs, keys::StarsCount, starsKey) < stars) {
    WriteInt(prefs, keys::StarsCount, starsKey, stars);
    result.stars = true;
  }
  const std::string scoreKey = ScoreKey(level);
  if (ReadInt(prefs, keys::LevelScore, scoreKey) < score) {
    WriteInt(prefs, keys::LevelScore, scoreKey, score);
    result.score = true;
  }
  // One save covers both writes, and a result that beats neither value skips it.
  if (result.stars || result.score) prefs.Save();
  return result;
}

void GiveLifeBack(Scene& scene) {
  if (InitScript* profile = InitScript::Instance.get()) {
    profile->AddLife(1);
    return;
  }
  Prefs* prefs = scene.Service<Prefs>();
  if (!prefs) return;
  WriteInt(*prefs, keys::Lifes, std::min(ReadInt(*prefs, keys::Lifes) + 1, kCapOfLife));
  prefs->Save();
}

}  // namespace qv
