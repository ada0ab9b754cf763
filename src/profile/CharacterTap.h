#pragma once
// `CharacterTap`: the map's character takes taps. A tap on it selects the level it stands on, as a tap on
// that node would (the character stands beside its node and covers part of it, so a player tapping the chick
// means that level). Where the character overlaps its node, the node's own tap serves; a press that wanders
// is a drag of the map; a walking character takes no tap.
#include "platform/scene.h"

namespace qv {

class CharacterTap : public Component {
 public:
  float radius = 0.45f;  // world units around the character's centre that take the pointer

  // Every frame while the map takes clicks: press and release on the character.
  void Update() override;
  // Hidden or removed: a press under way is forgotten.
  void OnDisable() override { pressed_ = false; }

 private:
  bool Covers(Vec2 world) const;

  bool pressed_ = false;
  Vec2 pressAt_;
};

}  // namespace qv
