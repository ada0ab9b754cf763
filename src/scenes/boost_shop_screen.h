#pragma once
// The contents of the boost shop screen "BoostShop": its `BoostShop` component with the three boosts' icons,
// titles, descriptions and prices, and the layout of its parts (made when the screen is first shown).
#include "platform/scene.h"

namespace qv::scenes {

// Adds the shop to the screen built by BuildBoostShop.
void AddBoostShop(Scene& scene, GameObject& screen);

}  // namespace qv::scenes
