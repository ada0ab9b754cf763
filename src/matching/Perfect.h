#pragma once
// The praise picture shown after a very large pop: each time its object is switched on it shows one of its
// pictures at random, with that picture's word and sound, and switches itself off again 2 s later.
#include <string>
#include <vector>

#include "platform/scene.h"

namespace qv {

class Perfect : public Component {
 public:
  using ListedAs = Perfect;         // score popups find the praise on the scene's list
  std::vector<std::string> images;  // scene: the pictures; 0 "good", 1 "perfect", 2 "wonderful"
  std::vector<std::string> words;   // scene: the word drawn on each picture by its child "Word"

  // Each time the object is switched on (the first time after Awake): picks, shows and sounds a picture.
  void OnEnable() override;

  static constexpr float kShownFor = 2.f;
};

}  // namespace qv
