#pragma once
// `MapLevel`: one level's node on the map. It shows its number, a lock while the level is closed and the
// stars earned on it (three separate stars, or one solid picture per count), grows a little under the pointer
// and shrinks while pressed; releasing a press on it selects its level.
#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace qv {

enum class StarsType { Separated = 0, Solid = 1 };

class MapLevel : public Component {
 public:
  int32_t Number = 0;
  bool IsLocked = false;
  int32_t StarsCount = 0;
  Ref<GameObject> Lock;
  Ref<GameObject> PathPivot;         // where the character stands on this node
  std::string SceneName;             // loaded when the character reaches the node; empty loads nothing
  Ref<GameObject> StarsHoster;       // "Star1", "Star2", "Star3"
  Ref<GameObject> SolidStarsHoster;  // "SolidStars0" .. "SolidStars3"
  float OverScale = 1.05f;
  float ClickScale = 0.95f;
  float radius = 0.55f;  // world units of the node's round face that take the pointer, before scaling
  // A press that wanders further than this (screen px) is a drag of the map, not a tap on the node.
  static constexpr float kTapSlop = 24;

  // Shows the stored state: the star count and the lock.
  void UpdateState(int32_t starsCount, bool isLocked);
  // Star1 for 1 or more, Star2 for 2 or more, Star3 for 3; of the solid set only the picture of that count.
  void UpdateStars(int32_t starsCount);
  // Shows the separated or the solid star holder.
  void UpdateStarsType(StarsType type);
  // Whether the world point lies on the node's face.
  bool Covers(Vec2 world) const;

  // When first active: remembers the wake scale.
  void Awake() override;
  // Every frame while shown: hover, press and tap, only while the map takes clicks.
  void Update() override;
  // When hidden or removed: the wake scale comes back (once scaled).
  void OnDisable() override;

 private:
  void ScaleBy(float factor);
  void RestoreScale();
  void EndPress();

  Vec2 wakeScale_{1, 1};
  bool scaled_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
  Vec2 pressAt_;
};

}  // namespace qv
