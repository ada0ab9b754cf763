#pragma once
// `creatorButterFly`, on "Creator": makes the butterflies that the turn controller's spawner asks for.
#include <cstdint>

#include "platform/scene.h"

namespace qv {

class creatorButterFly : public Component {
 public:
  Template butterFly_hd;  // the butterfly template
  Template thePrefab;     // = butterFly_hd once the creator starts
  Vec2 templatePosition;  // where the template places a butterfly (it picks its own start when it starts)

  // Before the first frame: takes the template.
  void Start() override;
  // A butterfly at the template's own place, turned as the creator is, flying in the given direction.
  GameObject* createButterFly(int32_t revertButterFly);
};

}  // namespace qv
