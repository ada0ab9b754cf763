#pragma once
// `LIFESAddCounter`: the countdown that gives lives back one at a time, also while the game is closed or
// another scene shows. It sits on a text label of the lives display: while active it counts down every frame
// and shows the time to the next life as mm:ss, or "Full" when no life is missing; when it becomes active
// again after an absence it credits the time that passed since the profile's exit time.
//
// The countdown follows the wall clock, not the frames: each frame counts the wall time since the moment the
// lives were last counted to, so a frame stretched by a sleeping machine, a minimised window or fast forward
// gives exactly the time that passed. At full lives the countdown holds at "not started"; the next missing
// life starts a whole period.
//
// Crediting an absence: every whole period that passed gives a life (up to the cap) and the rest of the time
// stays on the countdown; an exit time in the future (the clock was set back) or one that cannot be read
// credits nothing.
#include <string>

#include "platform/application.h"
#include "platform/scene.h"
#include "platform/ui/text.h"

namespace qv {

class LIFESAddCounter : public Component, public ApplicationListener {
 public:
  Ref<Text> text;                      // the label on the same object, looked up when the counter starts
  float TotalTimeForRestLife = 900.f;  // seconds per life
  bool startTimer = false;             // the countdown runs for this activation

  // A life is granted when the countdown reaches this many seconds or fewer.
  static constexpr float kGrantAt = 1.f;

  // Credits the time since the exit time; true when the countdown should run on, false when the lives were
  // refilled completely.
  bool CheckPassedTime();
  // Advances the countdown by `tick` seconds, granting a life for each time it runs out while one is missing.
  void TimeCount(float tick);
  void ResetTimer();
  // What the label shows now: "Full", or the time to the next life as mm:ss.
  std::string Label() const;
  // The countdown's text for a number of seconds: 59.9 as "00:59", 600 as "10:00".
  static std::string FormatTime(float seconds);

  // Before the first frame: finds the label.
  void Start() override;
  // Every frame: credits an absence once, counts the wall time since the last frame, refreshes the label.
  void Update() override;
  // Each activation credits the absence before it on its first frame.
  void OnEnable() override;
  // Hidden or unloaded: the profile's exit time becomes the moment the lives were counted to (in memory).
  void OnDisable() override;
  // Paused: the exit time becomes that moment. Resumed: nothing to do, the next frame counts the wall time
  // the pause took.
  void OnApplicationPause(bool paused) override;

 private:
  double WallNow() const;
  // Counts the wall time since the lives were last counted to, up to now.
  void CountWallTime(double now);
  // At full lives the countdown stops and holds at "not started".
  void HoldWhenFull();
};

}  // namespace qv
