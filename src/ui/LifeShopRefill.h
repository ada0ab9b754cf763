#pragma once
// `LifeShopRefill`: the life shop's refill button says whether it can help. While a life is missing it offers
// the refill; at full lives (the shop may be open when the last life comes back) the button is greyed and
// takes no press, and the shop's offer says the lives are full, so no gems are spent on nothing.
#include "platform/scene.h"
#include "platform/ui/text.h"

namespace qv {

class LifeShopRefill : public Component {
 public:
  Ref<Text> offer;  // the shop's line above the button

  // Whether a refill would give anything now.
  bool LifeMissing();
  // Every frame while the shop shows, after the life counter's step: the button and the offer follow the
  // lives of this very frame.
  void LateUpdate() override;
};

}  // namespace qv
