#pragma once
// `Bug`, a combo spider. Combos summon spiders to the perches of "Spiders" at the bottom of the screen; a
// falling bubble that bounces off a seated spider pays points (more for the special colours 1 and 2), and a
// spider of colour 2 drops a bonus bubble when hit. A combo reset sends up to two spiders away.
//
// Life: travelling (its collider a trigger, already the child of its perch) -> seated (solid) -> leaving
// (no parent) -> removed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"

namespace qv {

class Bug : public Component {
 public:
  Ref<GameObject> spiders;            // the perch rack "Spiders", looked up when the spider starts
  std::vector<std::string> textures;  // sprite per colour: 0 ordinary, 1 and 2 special
  int32_t color = 0;                  // 0, 1 or 2
  int32_t score = 50;                 // base points of a hit

  // Stores the colour and shows its sprite.
  void ChangeColor(int32_t i);
  // Leaves the perch and flies up out of the screen, then is removed.
  void MoveOut();

  // Before the spider's first frame: its colour from the combo count, a random free perch, and the jump
  // there. With no free perch it is removed at once.
  void Start() override;
  // After the physics step in which something solid touched it (only while seated): a falling bubble's hit.
  void OnCollisionEnter(const Collision& collision) override;

  // A falling bubble bounced off the seated spider: the hit sound, the bubble's hit count, the points
  // (score x hit count x (colour + 1)) and the recoil; a colour-2 spider drops a bonus bubble and turns to
  // colour 1. Returns the points paid.
  int32_t Hit(GameObject& bubble);

  bool seated() const { return seated_; }
  bool leaving() const { return leaving_; }
  // The perches of a rack with no child, in order.
  static std::vector<GameObject*> FreePerches(const GameObject& rack);
  // The spiders seated on a rack: each perch's first child, when it is a spider.
  static std::vector<Bug*> SeatedOn(const GameObject& rack);
  // The colour a new spider takes for a combo count: 1 on multiples of 3, then 2 on multiples of 5.
  static int32_t ColorForCombo(int32_t comboCount);

 private:
  Routine Jump(float speed);
  Routine Recoil(Vec2 away);
  Routine FlyOut();
  void DropBonusBubble();
  RoutineId jump_ = 0, recoil_ = 0;
  bool seated_ = false;
  bool leaving_ = false;
};

}  // namespace qv
