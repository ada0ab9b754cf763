#pragma once
// The layout and scene values of the "game" scene, read from the "game" section of data/settings.json. Every
// value has a built-in default (the numbers below); a missing or broken file, or a value of the wrong kind,
// logs a clear message naming the file (and line, for broken text) and the default stands.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace qv {

struct GameSceneSettings {
  float cameraHalfHeight = 7.1f;  // orthographic half-height of "Main Camera"; half-width 4.0 at 9:16
  Vec2 creator{-3.5f, 5.1f};      // "Creator" inside "-Meshes": the centre of row 0, column 0
  float topBorderAbove = 0.45f;   // "TopBorder" sits this far above row 0
  float wallInnerX = 3.95f;       // inner faces of the side walls at +-x
  float wallThickness = 1.0f;
  float wallHeight = 40.0f;
  float leftBorder = -3.6f, rightBorder = 3.6f;  // the shot's side borders
  float bottomBorder = -5.2f, topBorder = 5.0f;
  float gameOverBorder = -4.2f;
  Vec2 boxCatapult{0.f, -4.6f};
  Vec2 boxSecond{-1.4f, -5.0f};
  Vec2 boxFirst{1.4f, -5.0f};
  Vec2 change{-2.6f, -5.0f};  // the swap control "Change"
  Vec2 arrows{-0.7f, -4.5f};  // the swap hint between the two launcher bubbles
  float spidersY = -3.3f;     // perches of "Spiders"
  int spiderPerches = 6;
  float spidersHalfSpread = 3.0f;  // perches spread evenly over [-spread, spread]
  float potsY = -6.4f;
  std::vector<int> potScores{10, 30, 50, 30, 10};
  bool arcadeMode = false;
  // The gem prices of the boost shop, by boost type (five balls, colour ball, fire ball).
  std::vector<int> boostPrices{15, 25, 30};
  // Whether the level starts the two bonus pick-up spawners when play first begins.
  bool bonusPickups = false;
};

// Reads the "game" section of a settings text; `source` names the file in messages.
GameSceneSettings ParseGameSceneSettings(std::string_view text, std::string_view source);
// Reads the file at path; a missing, unreadable or oversized (Resources::kMaxTextBytes) file logs one line
// and gives the defaults. The result is kept until the file changes.
GameSceneSettings LoadGameSceneSettings(const std::string& path);

}  // namespace qv
