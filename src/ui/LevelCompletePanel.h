#pragma once
// `LevelCompletePanel`, on the result screen "MenuComplete": each time it is shown, the stars earned in the
// level ("MenuComplete/Star1".."Star3"), the score ("ScoresMenuComplete") and the title ("Title").
#include "platform/scene.h"

namespace qv {

class LevelCompletePanel : public Component {
 public:
  // Each time the panel is shown (after the win sequence has counted the stars).
  void OnEnable() override;
};

}  // namespace qv
