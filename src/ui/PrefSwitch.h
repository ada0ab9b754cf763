#pragma once
// `PrefSwitch`: an on/off setting stored as an int (1 on, 0 off) under `key`, read with `defaultValue`.
// Its button flips and saves it; its child text "State" says "On" or "Off", and the button looks different
// for each (green for on, grey for off). The settings panel's game switches ("GhostBubble", "SwapByClick",
// "FastForward") are of this kind, and so is "Ads:", which shows the opposite of its stored "AdsOff".
#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace qv {

class PrefSwitch : public Component {
 public:
  std::string key;
  int32_t defaultValue = 1;
  bool showsOpposite = false;  // "On" while the stored value is 0 (a key that turns something off)

  // The stored value is 1.
  bool on() const;
  // The button: flips the stored value, saves it and shows it.
  void Flip();
  // Each time the switch is shown: shows the stored value.
  void OnEnable() override;

 private:
  void ShowState() const;
};

}  // namespace qv
