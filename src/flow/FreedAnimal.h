#pragma once
// The catch of a freed animal: an animal ("centerball" of an Animals level) that falls into a pot counts
// towards the target, plays its catch animation "centerballAnim" and is removed 1.9 s later. The pot hands
// the animal over with CatchFreedAnimal.
#include "platform/scene.h"

namespace qv {

class FreedAnimal : public Component {
 public:
  static constexpr float kRemoveAfter = 1.9f;
  static constexpr float kAnimationTime = 1.2f;  // "centerballAnim": a hop and a spin while it fades

  // Every frame until removed: the catch animation.
  void Update() override;

 private:
  friend void CatchFreedAnimal(GameObject& animal);
  double startTime_ = 0;
  Vec2 startScale_{1, 1};
};

// A pot caught the animal: the target counter rises by 1, the animal stops falling and plays its animation,
// and it is removed 1.9 s later. An animal counts once, however often it touches a pot; an object that is not
// tagged "centerball" is not an animal and is left alone.
void CatchFreedAnimal(GameObject& animal);

}  // namespace qv
