#pragma once
// The small moves every menu makes: showing a screen of "Canvas" by name, leaving for another scene, setting
// a label somewhere under a screen, and the gem shop opened because the gems ran short.
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace qv {

class Text;

// How long the "every level played" message stays.
inline constexpr float kLastLevelToastSeconds = 4;

// Shows the child of "Canvas" so named (its show animation plays); false when the scene has none.
bool ShowCanvasMenu(Scene& scene, std::string_view name);
// Loads the scene. A run without it (a bare test build) falls back to the title, then to the level again,
// with a warning, rather than ending up nowhere.
void LeaveTo(Scene& scene, const std::string& name);
// A level text "Levels/N" exists.
bool LevelExists(const Scene& scene, int32_t level);
// The first text so named under root (at any depth, shown or not).
Text* FindDescendantText(const GameObject& root, std::string_view name);
void SetDescendantText(const GameObject& root, std::string_view name, const std::string& value);
// Opens "GemsShop" with its "not enough gems" line (`BuyGems` plus the shop's `hideTextCoin`).
void OpenGemShopForShortage(Scene& scene);

}  // namespace qv
