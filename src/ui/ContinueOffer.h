#pragma once
// `ContinueOffer`, on the continue offer "MenuPreGameOver": each time it is shown, its button "Continue" can
// be pressed only with enough gems, and the text "Gems" shows the gems held.
#include <cstdint>

#include "platform/scene.h"

namespace qv {

class ContinueOffer : public Component {
 public:
  static constexpr int32_t kPrice = 12;
  static constexpr float kMoreMoves = 12;
  // Each time the offer is shown.
  void OnEnable() override;
};

}  // namespace qv
