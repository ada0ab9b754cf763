/*
 * Finds or creates one counter object; a counter that wakes while the scene already holds another
 * destroys its own object, so the older count-keeper stays across loads.
 */
#include "ui/LevelCounter.h"

namespace qv {

int32_t LevelCounter::levelsCounted = 0;

LevelCounter& LevelCounter::Ensure(Scene& scene) {
  if (LevelCounter* existing = scene.FindObjectOfType<LevelCounter>()) return *existing;
  return scene.CreateObject("LevelCounter").AddComponent<LevelCounter>();
}

void LevelCounter::Awake() {
  for (LevelCounter* other : scene().FindObjectsOfType<LevelCounter>())
    if (other != this) {
      scene().Destroy(gameObject());
      return;
    }
  scene().DontDestroyOnLoad(gameObject());
}

}  // namespace qv
