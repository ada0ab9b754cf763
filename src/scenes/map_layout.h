#pragma once
// Where everything on the level map goes, worked out from the number of levels alone, so the map grows with
// the level pack: the nodes climb a winding road from the bottom of the map, ten to a screen-high tile, and
// every twenty levels the road enters a new themed stretch (meadow, beach, forest, snow, sweets, then round
// again).
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/rect.h"

namespace qv {
class Resources;
}

namespace qv::scenes {

struct MapTheme {
  std::string name;        // shown on the stretch's sign
  std::string background;  // the tile's picture
};

struct MapTile {
  int index = 0;
  Vec2 centre;         // world position of the tile's centre
  int firstLevel = 0;  // the levels whose nodes stand on this tile: firstLevel .. lastLevel
  int lastLevel = -1;
  const MapTheme* theme = nullptr;
};

struct MapLayout {
  static constexpr float kTileHeight = 14.2f;                    // one screen of the map camera at 9:16
  static constexpr float kTileWidth = kTileHeight * 9.f / 16.f;  // the map is exactly one screen wide
  static constexpr int kLevelsPerTile = 10;
  static constexpr int kLevelsPerStretch = 20;
  static constexpr float kSpacing = kTileHeight / kLevelsPerTile;  // height between two nodes
  static constexpr float kBottomMargin = 2.4f;                     // below level 1, for the view's bottom
  static constexpr float kAmplitude = 1.9f;                        // how far the road swings from the middle
  static constexpr int kSwingLevels = 8;                           // levels in one full swing left and right

  int count = 0;
  std::vector<Vec2> nodes;  // the node of level n at nodes[n - 1]
  std::vector<MapTile> tiles;
  Rect bounds;  // the whole map

  // The tile a world height falls on (clamped to the map).
  int TileAt(float y) const;
  // The theme of the stretch level n belongs to.
  static const MapTheme& ThemeOf(int level);
  static const std::vector<MapTheme>& Themes();
};

// The layout for that many levels (at least one node is laid out for a count below one).
MapLayout LayOutMap(int levelCount);

// How many level texts the game ships: "Levels/1", "Levels/2", ... up to the first one missing.
int CountLevelTexts(const Resources& resources);

}  // namespace qv::scenes
