#pragma once
// `AudioSettingsUI`, on the settings screen's toggle marks: each time it is shown, an object named "MusicOff"
// shows its first child (the "off" mark) exactly when "Music" reads 0, one named "SoundOff" the same with
// "Sound"; objects with other names do nothing.
#include "platform/scene.h"

namespace qv {

class AudioSettingsUI : public Component {
 public:
  // Each time the toggle is shown.
  void OnEnable() override;
};

}  // namespace qv
