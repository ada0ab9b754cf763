#pragma once
// `Setting_ani`: the settings slide-out of the title and the map. Each press of its settings button toggles
// it, starting with opening: the `music` and `Sound` buttons are shown and slide out to local x 200 and 340;
// closing slides both back to x 40 and hides them 0.2 s later. Every slide takes 0.2 s, linear. The first
// press in the life of the component asks for an interstitial.
#include "platform/scene.h"

namespace qv {

class Setting_ani : public Component {
 public:
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kMusicOpenX = 200, kSoundOpenX = 340, kClosedX = 40;

  Ref<GameObject> music;
  Ref<GameObject> Sound;

  // The settings button.
  void OnSetrting();
  bool isOpen() const { return open_; }

 private:
  void Slide(GameObject& button, float x);
  bool pressedOnce_ = false;
  bool open_ = false;
};

}  // namespace qv
