#pragma once
// The free-gems video of the gem shop. Its reward belongs to the request the free-gems button made: when that
// video runs to its end the player gets 10 gems (once, however many payouts the service reports), sees "+10",
// and the gem shop closes; closed early, failed or not ready, the request pays nothing, then or later. The
// asking controller's `watchadsbool` says a request is under way and is cleared whichever way it ends.
#include <cstdint>

#include "engagement/AdController.h"
#include "platform/scene.h"

namespace qv {

class AnimationManager;

inline constexpr int32_t kFreeGems = 10;
inline constexpr float kFreeGemsToastSeconds = 2;

// The free-gems step of a payout: with `paid`, 10 gems and "+10"; the gem shop, when it shows, closes either
// way.
void FreeGemsStep(Scene& scene, bool paid);
// The free-gems button's request.
RewardedRequest FreeGemsRequest(Scene& scene, AnimationManager& asker);

}  // namespace qv
