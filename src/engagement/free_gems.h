#pragma once
// What a rewarded video's payout does: when the gem shop's free-gems button asked for the video (the menu
// controller's `watchadsbool`), the player gets 10 gems and the flag is cleared, so a second payout of the
// same press adds nothing; the gem shop, when it shows, is closed either way.
#include <cstdint>

#include "platform/scene.h"

namespace qv {

inline constexpr int32_t kFreeGems = 10;

void FreeGemsStep(Scene& scene);

}  // namespace qv
