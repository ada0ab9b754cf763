/*
 * Builds the map in passes over one MapLayout: nodes first, then bounds and tiles tall enough to
 * hold them, then each tile's level range and theme. The order matters, because TileAt reads the
 * bounds and tiles filled before it. Tiles point into one static theme table, so those pointers
 * outlive the layout.
 */
#include "scenes/map_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/i18n.h"
#include "platform/resources.h"

namespace qv::scenes {

const std::vector<MapTheme>& MapLayout::Themes() {
  static const std::vector<MapTheme> themes = {
      {TrKey("Bubble Meadow"), "background_map"}, {TrKey("Sunny Beach"), "map_beach"},
      {TrKey("Whisper Forest"), "map_forest"},    {TrKey("Frosty Peaks"), "map_snow"},
      {TrKey("Sugar Hills"), "map_candy"},
  };
  return themes;
}

const MapTheme& MapLayout::ThemeOf(int level) {
  const auto& themes = Themes();
  // Levels 1 to 20 give stretch 0 and level 21 gives 1; level 101 gives 5, which wraps to the
  // first theme.
  const int stretch = std::max(0, level - 1) / kLevelsPerStretch;
  return themes[static_cast<size_t>(stretch) % themes.size()];
}

int MapLayout::TileAt(float y) const {
  if (tiles.empty()) return 0;
  const int index = static_cast<int>(std::floor((y - bounds.yMin()) / kTileHeight));
  return std::clamp(index, 0, static_cast<int>(tiles.size()) - 1);
}

MapLayout LayOutMap(int levelCount) {
  MapLayout layout;
  layout.count = std::max(1, levelCount);
  constexpr float kTau = 6.28318530718f;
  for (int k = 0; k < layout.count; ++k) {
    const float swing = std::sin(static_cast<float>(k) * kTau / MapLayout::kSwingLevels);
    layout.nodes.push_back({MapLayout::kAmplitude * swing,
                            MapLayout::kBottomMargin + static_cast<float>(k) * MapLayout::kSpacing});
  }
  // Room above the last level as below the first.
  const float top = layout.nodes.back().y + MapLayout::kBottomMargin;
  // Twenty levels end at 29.38, so top is 31.78 and three tiles are needed.
  const int tileCount = std::max(1, static_cast<int>(std::ceil(top / MapLayout::kTileHeight)));
  layout.bounds = {-MapLayout::kTileWidth / 2, 0, MapLayout::kTileWidth, tileCount * MapLayout::kTileHeight};
  for (int i = 0; i < tileCount; ++i) {
    MapTile tile;
    tile.index = i;
    tile.centre = {0, (static_cast<float>(i) + 0.5f) * MapLayout::kTileHeight};
    layout.tiles.push_back(tile);
  }
  for (int level = 1; level <= layout.count; ++level) {
    MapTile& tile =
        layout.tiles[static_cast<size_t>(layout.TileAt(layout.nodes[static_cast<size_t>(level - 1)].y))];
    // Levels come in ascending order. A tile holding only top margin, like the third with 19
    // levels, keeps 0 and -1.
    if (tile.firstLevel == 0) tile.firstLevel = level;
    tile.lastLevel = level;
  }
  // A tile takes the theme of the level nearest its middle, so a stretch changes its scenery with its road.
  for (MapTile& tile : layout.tiles) {
    const int middle =
        static_cast<int>(std::lround((tile.centre.y - MapLayout::kBottomMargin) / MapLayout::kSpacing)) + 1;
    // The clamp keeps a partly filled top tile on an existing level: with 20 levels the third
    // tile's middle works out as 24 and becomes 20.
    tile.theme = &MapLayout::ThemeOf(std::clamp(middle, 1, layout.count));
  }
  return layout;
}

int CountLevelTexts(const Resources& resources) {
  int count = 0;
  while (resources.FilePath("Levels/" + std::to_string(count + 1), ".txt")) ++count;
  return count;
}

}  // namespace qv::scenes
