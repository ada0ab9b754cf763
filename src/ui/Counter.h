#pragma once
// `Counter`, one label component for every text counter of the HUD. What it shows depends on the name of its
// object, and the text is replaced every frame:
//   "Moves" the moves left, "Scores"/"Score" the score, "Level" the level played next (the stored
//   "OpenLevel", 1 before any was chosen), "Target" the target
//   progress, "Lifes" the lives, "Gems" the gems, "5BallsBoost", "ColorBallBoost", "FireBallBoost" the owned
//   boosts ("+" for none), "TargetDescription" the target description.
// The "Moves" label also gives the low-moves warning: at 5 moves or fewer while playing it turns its outline
// blue, pulses and plays the alert, again each time the pulse has ended while the moves stay low.
#include <cstdint>
#include <string>

#include "platform/scene.h"
#include "platform/ui/text.h"

namespace qv {

class Counter : public Component {
 public:
  Ref<Text> label;  // the text on the same object, looked up when the counter starts

  static constexpr float kLowMoves = 5;
  static constexpr float kPulseTime = 0.8f;   // one pulse of the warning
  static constexpr float kPulseScale = 1.3f;  // how far the label swells in it
  static constexpr Color kWarningOutline{0.16f, 0.42f, 1.f, 1.f};

  // Before the first frame: finds the label.
  void Start() override;
  // Every frame: the text, and for "Moves" the warning.
  void Update() override;

  // The text the counter shows now (what Update writes).
  std::string Value() const;
  bool warningPlaying() const { return pulse_ != 0; }

  // The owned count of a boost, or "+" (an invitation to buy) when there is none.
  static std::string GetPlus(int32_t boostCount);
  // The target description: in a level "Collect" for the top-row and the animal targets, else nothing; on
  // the map the chosen level's goal as an instruction ("Free 6 places in the top row", "Free the 3 animals",
  // "Free the centre bubble").
  std::string GetTarget() const;
  // A number as the moves label writes it: 12 as "12", 12.5 as "12.5".
  static std::string FormatNumber(float value);

 private:
  void LowMovesWarning();
  void RefreshMapGoal();
  Routine Pulse();
  RoutineId pulse_ = 0;
  std::string mapTarget_;
  int32_t mapTargetLevel_ = -1;  // the level mapTarget_ was read for
};

}  // namespace qv
