#pragma once
// `LevelCounter`: one object that outlives scene loads and counts, process-wide, how many game scenes have
// started in this run (the turn controller counts itself when it wakes).
#include <cstdint>

#include "platform/scene.h"

namespace qv {

class LevelCounter : public Component {
 public:
  static int32_t levelsCounted;

  // The scene's counter object, made (and kept across loads) when there is none yet.
  static LevelCounter& Ensure(Scene& scene);
  // When first active: its object survives scene loads; a second counter removes itself.
  void Awake() override;
};

}  // namespace qv
