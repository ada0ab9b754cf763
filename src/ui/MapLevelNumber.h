#pragma once
// `MapLevelNumber`: the number on a map node. It takes the number from its node's name ("Level12" shows 12),
// nudges it for the width of its digits, and turns white while the node's lock shows.
#include "platform/scene.h"

namespace qv {

class MapLevelNumber : public Component {
 public:
  static constexpr const char* kSortingLayer = "New Layer 1";
  static constexpr int kSortingOrder = 3;

  // Before the first frame: the text, its layer and its nudge.
  void Start() override;
  // Every frame: white while the parent's "Lock" is shown.
  void Update() override;

  // The level number in a node name ("Level12" gives 12); 0 when there is none.
  static int LevelFromName(const std::string& nodeName);
  // How far the number moves right (negative: left) for that level.
  static float NudgeFor(int level);
};

}  // namespace qv
