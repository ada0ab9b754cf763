#pragma once
// A scoring pot at the bottom of the screen. Falling bubbles that land in it are removed with a splash and
// pay the pot's value (doubled while a big combo runs); a freed animal that lands in it is handed to the
// animal catch, which counts it towards the level's target.
#include <cstdint>

#include "platform/scene.h"

namespace qv {

class Text;

class Pot : public Component {
 public:
  int32_t score = 0;      // scene: base points for each bubble caught
  Template splashPrefab;  // scene: the splash effect made on each catch
  Ref<Text> label;        // scene: shows the pot's current value

  // After the physics step in which a body began to touch the pot: a bubble splashes and pays, an animal is
  // caught, anything else is ignored. A body whose collider is already off (caught this step) is ignored.
  void OnCollisionEnter(const Collision& collision) override;
  // Every frame: the label shows score × doubleScore.
  void Update() override;

  static constexpr float kSoundWindow = 0.2f;  // each splash counts itself this long
  static constexpr int kMostSplashSounds = 3;  // splashes within the window that still play the sound

 private:
  void Splash();
  Routine CountSplash();
};

}  // namespace qv
