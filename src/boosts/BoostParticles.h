#pragma once
// The particle effect a boosted launcher bubble carries, a child of the bubble: sparks in the five bubble
// colours circling a colour ball ("Particles/Rainbow"), embers rising and fading around a fire ball
// ("Particles/Fireball"). A visual only; it hides when its bubble bursts and goes with it.
#include "platform/scene.h"

namespace qv {

class BoostParticles : public Component {
 public:
  enum class Style { Rainbow, Fireball };
  Style style = Style::Rainbow;

  // The templates of the two resources.
  static GameObject& MakeRainbow(Scene& scene);
  static GameObject& MakeFireball(Scene& scene);

  // Before the first frame: notes the start time and places the sparks.
  void Start() override;
  // Every frame: moves and fades the sparks; once the bubble has burst, the effect hides.
  void Update() override;

  static constexpr int kSparks = 10;

 private:
  void Apply(float t);
  double startTime_ = 0;
};

}  // namespace qv
