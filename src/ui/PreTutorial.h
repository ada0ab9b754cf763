#pragma once
// The goal panel "Canvas"/"PreTutorial" shown before a level is played: the picture and the goal of the
// level's mode, and a button that starts play.
#include <string>
#include <vector>

#include "platform/scene.h"

namespace qv {

class PreTutorial : public Component {
 public:
  std::vector<std::string> pictures;  // one per level mode: Vertical, Animals, Rounded
  std::vector<std::string> goals;     // the goal text per level mode

  // Each time the panel is shown: its first child's image takes the picture of the level's mode, the child
  // "Title" the level number, the child "Goal" the goal text and the child "Tip" the lesson of a tutorial
  // level; swish[0] plays.
  void OnEnable() override;
  // The close button: swish[1], play begins and the panel hides.
  void Stop();
};

}  // namespace qv
