/*
 * Gives scripts a view of the level map and a way to press its nodes. Both functions first make
 * sure that the current map instance belongs to the given scene, and do nothing otherwise. Reading
 * only copies values into the JSON state, while a click moves the map camera and runs three frames
 * through the caller's callback.
 */
#include "app/sim_map.h"

#include "app/sim_ui.h"
#include "platform/headless/scripted_input.h"
#include "profile/LevelsMap.h"
#include "profile/WaypointsMover.h"

namespace qv::app {

void AddMapState(const Scene& scene, nlohmann::json& state) {
  const LevelsMap* map = LevelsMap::Instance.get();
  if (!map || &map->scene() != &scene) return;
  nlohmann::json nodes = nlohmann::json::array();
  // Empty references are skipped, so the list can be shorter than the map's own.
  for (const Ref<MapLevel>& ref : map->nodes())
    if (const MapLevel* node = ref.get())
      nodes.push_back({{"number", node->Number},
                       {"name", node->gameObject().name},
                       {"locked", node->IsLocked},
                       {"stars", node->StarsCount}});
  const MapLevel* standing = map->CharacterLevel.get();
  state["map"] = {{"character", standing ? standing->Number : 0}, {"nodes", std::move(nodes)}};
  auto point = [](Vec2 at) { return nlohmann::json{{"x", at.x}, {"y", at.y}}; };
  if (const MapCamera* camera = map->MapCamera.get())
    state["map"]["camera"] = point(camera->gameObject().position());
  if (const WaypointsMover* mover = map->WaypointsMover.get())
    state["map"]["characterAt"] = point(mover->gameObject().position());
}

std::optional<std::optional<std::string>> ClickMapNode(Scene& scene, Input& input, std::string_view name,
                                                       const std::function<void()>& runFrame) {
  const LevelsMap* map = LevelsMap::Instance.get();
  if (!map || &map->scene() != &scene) return std::nullopt;
  MapLevel* target = nullptr;
  // The search does not stop at a hit: if several nodes answer to the name, the last one is
  // pressed.
  for (const Ref<MapLevel>& node : map->nodes())
    if (node && NamesObject(node->gameObject(), name)) target = node.get();
  if (!target) return std::nullopt;
  if (MapCamera* camera = map->MapCamera.get()) camera->SetPosition(target->gameObject().position());
  runFrame();  // the stretch around the node comes into view
  ScriptedInput finger(scene, input);
  // Read after the scrolling frame, so the finger goes where the node is now.
  const Vec2 at = target->gameObject().position();
  if (!finger.PointerDown(at)) return std::optional<std::string>("the map has no main camera");
  // Press and release need a frame between them, so that the game meets them as two separate input
  // states.
  runFrame();
  finger.PointerUp(at);
  runFrame();
  return std::optional<std::string>();
}

}  // namespace qv::app
