#pragma once
// A cell of the hexagonal field (and of the launcher: "boxCatapult", "boxSecond", "boxFirst"). Busy is the
// bubble that sits in it; writing it through SetBusy gives a field bubble its drawing order and its cell
// link.
#include <vector>

#include "platform/scene.h"

namespace qv {

class Grid : public Component {
 public:
  // ---- fields, in declaration order ----
 private:
  Ref<GameObject> busy;  // read and written through Busy

 public:
  std::vector<Ref<GameObject>> meshes;  // not read
  bool destroyed = false;               // not read
  float offset = 0;                     // horizontal shift of this cell's row: 0 even rows, 0.33 odd rows
  bool triggerball = false;             // not read
  Ref<GameObject> boxFirst, boxSecond;  // launcher cells only
  static bool waitForAnim;              // launcher hand-over in progress

  GameObject* Busy() const { return busy.get(); }
  // The placement rule: a bubble whose ball record has NotSorting false gets the drawing order of this cell's
  // height (a "centerball" bubble 100) and this cell as its mesh; then the value is stored, whatever it is.
  void SetBusy(GameObject* value);
  // Stores the value without the placement rule (the launcher slots write it this way).
  void SetBusyDirect(GameObject* value) { busy.Reset(value); }

  // After the physics step in which a body began to touch this cell's collider (only while the cells'
  // colliders are on, around a shot's snapping): a cell that holds nothing takes a body named with "ball" as
  // its bubble, without the placement rule.
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  // The launcher slots' per-frame rules (shooter/); a field cell does nothing here.
  void Update() override;

  // Drawing order of a bubble placed in a cell at world height y: floor((1 / (y + 10)) * 100) in float32.
  static int SortingOrderForHeight(float y);
  static constexpr int kCenterballOrder = 100;
};

}  // namespace qv
