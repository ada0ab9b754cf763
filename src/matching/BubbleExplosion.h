#pragma once
// The burst effect of a popped bubble ("Particles/BubbleExplosion"): a ring in the bubble's colour that
// widens and fades, and a few drops thrown outwards. A visual only; it removes itself when it has played.
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace qv {

class BubbleExplosion : public Component {
 public:
  Color tint = Color::White();  // set by the bubble that bursts, before the effect's first frame
  float lifetime = 0.5f;        // seconds until the effect removes itself

  // The template of the resource: the effect object with its ring and drops.
  static GameObject& Make(Scene& scene);
  // The colour of a bubble's tag ("blue", "red", ...); white for any other tag.
  static Color TintForTag(std::string_view tag);

  // Before the effect's first frame: notes the start time, tints the pictures, schedules the removal.
  void Start() override;
  // Every frame: widens and fades the ring, moves and fades the drops.
  void Update() override;

  static constexpr int kDrops = 8;

 private:
  void Apply(float t);
  double startTime_ = 0;
};

}  // namespace qv
