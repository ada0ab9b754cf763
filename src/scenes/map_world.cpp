// The level map's world: the themed tiles with their road of stepping stones, one node per level, the
// character on its path, the map controller and the view culling. Everything is placed from the layout of
// map_layout.h.
#include <string>

#include "platform/i18n.h"
#include "platform/render.h"
#include "profile/CharacterTap.h"
#include "profile/LevelsMap.h"
#include "profile/MapViewCulling.h"
#include "profile/SplineCurve.h"
#include "scenes/map_scene_parts.h"
#include "ui/MapLevelNumber.h"

namespace qv::scenes {
namespace {

constexpr float kNodeSize = 1.2f;
constexpr float kStarSize = 0.38f;
constexpr float kStoneSize = 0.3f;
constexpr int kStonesBetweenNodes = 3;
constexpr Vec2 kStandingOffset{0.62f, 0.42f};  // the character stands beside its node, not on its number
constexpr Color kOpenNumber = Color::Rgb(0xFFF6C8);

// Returns the new sprite so that a caller can go on to change it, as the tiles and the character
// do with their sorting layer.
SpriteRenderer& Picture(GameObject& o, const std::string& sprite, Vec2 size, int order) {
  auto& picture = o.AddComponent<SpriteRenderer>(sprite);
  picture.drawSize = size;
  picture.sortingOrder = order;
  return picture;
}

GameObject& Child(Scene& scene, GameObject& parent, const std::string& name, Vec2 local) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.SetLocalPosition(local);
  return o;
}

// Gives the node two star displays: three separate stars, and a set of four ready-made pictures
// for 0 to 3 stars. The second set starts hidden, so the two are not drawn over each other.
void BuildStars(Scene& scene, MapLevel& node) {
  GameObject& separated = Child(scene, node.gameObject(), "StarsHoster", {0, 0.62f});
  for (int i = 1; i <= 3; ++i) {
    // Centres the row on the node: i = 1, 2, 3 gives x = -0.36, 0, 0.36, and the middle star sits
    // 0.1 higher.
    const float x = 0.36f * static_cast<float>(i - 2);
    GameObject& star = Child(scene, separated, "Star" + std::to_string(i), {x, i == 2 ? 0.1f : 0});
    Picture(star, "star_full", {kStarSize, kStarSize}, 6);
  }
  GameObject& solid = Child(scene, node.gameObject(), "SolidStarsHoster", {0, 0.66f});
  for (int count = 0; count <= 3; ++count)
    Picture(Child(scene, solid, "SolidStars" + std::to_string(count), {}),
            "map_stars_" + std::to_string(count), {1.1f, 0.4f}, 6);
  node.StarsHoster = &separated;
  node.SolidStarsHoster = &solid;
  solid.SetActive(false);
}

// Builds one level's button with its lock, standing point, stars and number. The position is set
// with SetPosition, not as a local offset, because layout nodes are in map coordinates and the
// parent tile has already been moved to its centre.
MapLevel& BuildNode(Scene& scene, GameObject& tile, int level, Vec2 at) {
  GameObject& o = scene.CreateObject("Level" + std::to_string(level), &tile);
  o.SetPosition(at);
  Picture(o, "map_level_button", {kNodeSize, kNodeSize}, 2);
  auto& node = o.AddComponent<MapLevel>();
  node.Number = level;

  // The locked picture and the padlock both hang under this one object, so switching it on or off
  // changes both. Order 3 covers the open button at 2, and the padlock at 7 lies over the stars at
  // 6.
  GameObject& lock = Child(scene, o, "Lock", {});
  Picture(lock, "map_node_locked", {kNodeSize, kNodeSize}, 3);
  Picture(Child(scene, lock, "Padlock", {0, -0.42f}), "icon_lock", {0.42f, 0.42f}, 7);
  node.Lock = &lock;

  // BuildMapWorld collects these pivots as the waypoints of the character's path.
  GameObject& pivot = Child(scene, o, "PathPivot", kStandingOffset);
  node.PathPivot = &pivot;
  BuildStars(scene, node);

  GameObject& number = Child(scene, o, "Number", {0, 0.04f});
  auto& text = number.AddComponent<TextMesh>();
  text.characterSize = 0.46f;
  text.bold = true;
  text.color = kOpenNumber;
  number.AddComponent<MapLevelNumber>();
  return node;
}

// Stepping stones along the road from each node to the next, on the curve the character walks.
void BuildStones(Scene& scene, const MapLayout& layout, const MapTile& tile, GameObject& root) {
  // Repeats the end node for an index outside the road, so the curve has its four points at both
  // ends: for level 1, k is 0 and at(-1) gives node 0. The clamp needs at least one node; the loop
  // below runs only when there are two or more.
  const auto at = [&](int index) {
    return layout.nodes[static_cast<size_t>(std::clamp(index, 0, layout.count - 1))];
  };
  // Each level lays the stones towards the next one, so the last level of the map lays none. The
  // stones after a tile's last level belong to that tile, even where they lead on to the next, and
  // are hidden together with it. A first level below 1 gives a tile without stones.
  for (int level = tile.firstLevel; level >= 1 && level <= tile.lastLevel && level < layout.count; ++level) {
    const int k = level - 1;
    for (int s = 1; s <= kStonesBetweenNodes; ++s) {
      // Three stones give t = 0.25, 0.5 and 0.75; the ends 0 and 1 are left free for the nodes.
      const float t = static_cast<float>(s) / (kStonesBetweenNodes + 1);
      GameObject& stone = scene.CreateObject("Stone", &root);
      stone.SetPosition(SplineCurve::GetPoint(at(k - 1), at(k), at(k + 1), at(k + 2), t));
      Picture(stone, "map_path_dot", {kStoneSize, kStoneSize}, 1);
    }
  }
}

// A sign where a new stretch begins, with its name.
void BuildStretchSign(Scene& scene, GameObject& tile, int level, Vec2 node) {
  GameObject& sign = scene.CreateObject("StretchSign", &tile);
  // Puts the sign on the side towards the middle of the map: a node at x = 1.5 gets it at -0.4,
  // one at -1.5 at 0.4.
  sign.SetPosition({node.x > 0 ? node.x - 1.9f : node.x + 1.9f, node.y - 0.25f});
  Picture(sign, "map_sign", {2.2f, 1.1f}, 4);
  GameObject& label = Child(scene, sign, "Name", {0, 0.12f});
  auto& text = label.AddComponent<TextMesh>();
  text.text = Tr(MapLayout::ThemeOf(level).name);
  text.characterSize = 0.24f;
  text.bold = true;
  text.color = Color::Rgb(0x4A2C0E);
  text.sortingOrder = 5;
}

}  // namespace

// Walks the tiles once, building each with its stones, signs and nodes while gathering the pivots
// in the same order. The character's path and the controller come afterwards because they need the
// finished list and the mover.
void BuildMapWorld(Scene& scene, const MapLayout& layout, MapCamera& camera) {
  GameObject& map = scene.CreateObject("Map");
  auto& culling = map.AddComponent<MapViewCulling>();
  std::vector<Ref<GameObject>> pivots;
  for (const MapTile& tile : layout.tiles) {
    GameObject& root = scene.CreateObject("Tile" + std::to_string(tile.index + 1), &map);
    root.SetPosition(tile.centre);
    auto& background =
        Picture(root, tile.theme->background, {MapLayout::kTileWidth, MapLayout::kTileHeight}, 0);
    background.sortingLayer = "Background";
    BuildStones(scene, layout, tile, root);
    for (int level = tile.firstLevel; level >= 1 && level <= tile.lastLevel; ++level) {
      const Vec2 at = layout.nodes[static_cast<size_t>(level - 1)];
      // With N levels in a stretch, signs stand at levels N + 1, 2N + 1 and so on. Level 1 also
      // passes the remainder test and is excluded by hand, so the first stretch has no sign.
      if (level > 1 && (level - 1) % MapLayout::kLevelsPerStretch == 0)
        BuildStretchSign(scene, root, level, at);
      pivots.push_back(BuildNode(scene, root, level, at).PathPivot);
    }
    const float half = MapLayout::kTileHeight / 2;
    // The culling gets each tile with its lower and upper edge, half a tile height either side of
    // its centre.
    culling.tiles.push_back({root, tile.centre.y - half, tile.centre.y + half});
    // Built hidden: the culling shows the tiles in view once the camera has found the character.
    root.SetActive(false);
  }

  GameObject& character = scene.CreateObject("Character");
  auto& look = Picture(character, "map_character", {1.0f, 1.0f}, 10);
  look.sortingLayer = MapLevelNumber::kSortingLayer;
  auto& path = character.AddComponent<Path>();
  // The move empties the local list, so this has to stay after the loop that fills it.
  path.waypoints = std::move(pivots);
  path.IsCurved = true;
  auto& mover = character.AddComponent<WaypointsMover>();
  mover.Path = &path;
  mover.Speed = 4.5f;
  character.AddComponent<CharacterTap>();

  GameObject& controllerObject = scene.CreateObject("LevelsMap");
  auto& controller = controllerObject.AddComponent<LevelsMap>();
  controller.Count = layout.count;
  controller.WaypointsMover = &mover;
  controller.MapCamera = &camera;
  controller.TranslationType = TranslationType::Walk;
  controller.IsConfirmationEnabled = true;  // a level starts from its level-start menu, not by walking there
  controller.IsGenerated = true;
}

}  // namespace qv::scenes
