#pragma once
// The rate button's second half: with a store page address set (engagement.storePage in data/settings.json)
// the page opens in the platform's browser; with none (the default) the player is only thanked.
#include "platform/scene.h"

namespace qv {

void OpenStorePageOrThank(Scene& scene);

}  // namespace qv
