#pragma once
// What `quorvex sim` reads and does on the level map: the state field `map` and pressing a map node by its
// object name ("Level12") with `click`.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/scene.h"

namespace qv::app {

// `map`: {"character": the level the character stands on (0 when none), "nodes": [{"number", "name",
// "locked", "stars"}, ...] in level order}. Nothing is added outside the map scene.
void AddMapState(const Scene& scene, nlohmann::json& state);

// Presses the map node so named as a finger would: the map scrolls to it, then a tap lands on it. Nothing
// (and no frame run) when the scene has no such node; otherwise an error text or nothing on success.
// `runFrame` runs one frame of the game.
std::optional<std::optional<std::string>> ClickMapNode(Scene& scene, Input& input, std::string_view name,
                                                       const std::function<void()>& runFrame);

}  // namespace qv::app
