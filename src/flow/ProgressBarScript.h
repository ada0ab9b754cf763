#pragma once
// `ProgressBarScript`, the star bar of the HUD: a slider filled by the score towards the three-star
// threshold, with the markers "Star1" and "Star2" at the one- and two-star thresholds.
#include "platform/scene.h"
#include "platform/ui/slider.h"

namespace qv {

class ProgressBarScript : public Component {
 public:
  static Ref<ProgressBarScript> Instance;  // the bar of the current game scene, set when it starts
  Ref<Slider> slider;                      // default: the slider on the same object
  float maxWidth = 0;                      // the slider value at start: the full bar

  // Sets the bar to fraction x of the full bar, never above it.
  void UpdateDisplay(float x);

  // After the field builder has read the level (the HUD is made after it): Instance, the full value, the bar
  // at 0, and the markers placed at their thresholds along the bar's width.
  void Start() override;
  // When the bar's object is removed: Instance is cleared if it names this bar.
  void OnDestroy() override;

  // The marker's local x on a bar of width w for a threshold worth `percent` of the three-star score.
  static float MarkerX(float width, int percent) {
    return width * static_cast<float>(percent) / 100.f - width * 0.5f;
  }
  // (threshold × 100) ÷ star3 in whole numbers; 0 when star3 is not positive.
  static int ThresholdPercent(int threshold, int star3);

  // Markers closer than this (bar units: a star picture is 56 wide) would touch or cover each other.
  static constexpr float kMarkerGap = 72;
  struct MarkerPlaces {
    float star1, star2;
  };
  // Moves the two markers apart where their thresholds lie too close to each other or to the three-star
  // end at `endX`: each keeps kMarkerGap from the next one to its right, and neither goes left of `leftX`.
  // Markers far enough apart keep their places; the stars are still earned at the thresholds themselves.
  static MarkerPlaces SpreadMarkers(MarkerPlaces at, float endX, float leftX);
};

}  // namespace qv
