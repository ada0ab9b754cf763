#pragma once
// `TargetIcon`: the picture of a level's target. On the map it follows the target of the chosen level, in a
// level the level's mode: entry 0 of `targets` for the top row, entry 1 for the animals; any other target
// keeps the picture the image had when the icon woke.
#include <string>
#include <vector>

#include "platform/scene.h"

namespace qv {

class TargetIcon : public Component {
 public:
  std::vector<std::string> targets;  // 0: the top-row target, 1: the animal target

  // When first active: remembers the image's own picture.
  void Awake() override;
  // Each time the icon is shown: the picture of the target.
  void OnEnable() override;
  // Before its first frame, once the level has been read (a HUD shown with the scene wakes before that).
  void Start() override;

 private:
  void Apply();
  std::string ownPicture_;
};

}  // namespace qv
