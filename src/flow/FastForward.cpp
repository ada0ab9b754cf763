/*
 * Turns a tap into a faster clock by writing framesPerShownFrame on the scene's time. Update tests
 * the end of a won level first, then a long fall, and falls back to 1 when neither holds. Both
 * phases are worked out afresh from the scene, so the speed is the only state kept between frames.
 */
#include "flow/FastForward.h"

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/input.h"
#include "platform/render.h"
#include "shooter/ball.h"
#include "shooter/ball_records.h"
#include "shooter/ready_shot.h"
#include "ui/AnimationManager.h"
#include "ui/play_settings.h"

namespace qv {
namespace {

const GameObject* ShownResult(const Scene& scene) {
  const GameObject* canvas = scene.Find("Canvas");
  const GameObject* result = canvas ? canvas->FindChild("MenuComplete") : nullptr;
  return result && result->activeSelf() ? result : nullptr;
}

// The result screen is up with every star it will show: nothing of the end of the level is left to hurry.
bool ResultComplete(const Scene& scene) {
  const GameObject* result = ShownResult(scene);
  if (!result) return false;
  const AnimationManager* screen = result->GetComponent<AnimationManager>();
  // A result screen with no AnimationManager counts as complete, so the bonus phase still ends.
  return !screen || screen->resultStarsShown;
}

int Falling(const Scene& scene) {
  int n = 0;
  ForEachBallRecord(scene, [&](const ball& record) {
    if (record.falling && !record.gameObject().pendingRemoval()) ++n;
  });
  return n;
}

}  // namespace

bool FastForward::InBonus() const {
  return CurrentGameState() == GameState::Win && !ResultComplete(scene());
}

bool FastForward::InResultStars() const {
  return InBonus() && ShownResult(scene());
}

bool FastForward::InLongFall() const {
  return Falling(scene()) >= kLongFall;
}

void FastForward::Update() {
  Scene& s = scene();
  Time& time = s.time();
  const Input* input = s.Service<Input>();
  const bool tapped = input && input->PointerPressed();
  if (time.framesPerShownFrame == 1 && !tapped) return;  // nothing runs fast, nothing asks it to
  const bool on = PlayHelpOn(s, PlayHelp::FastForward);
  if (on && InBonus()) {
    // Without a tap the speed stays as it is, so one tap lasts the whole phase.
    if (tapped) time.framesPerShownFrame = kSpeed;
    return;
  }
  if (on && InLongFall()) {
    const mainscript* controller = mainscript::Instance.get();
    const Camera* camera = Camera::Main(s);
    // tapped is true only when input exists, so testing it first protects the pointer read below.
    const bool aims = tapped && controller && ReadyShot(*controller) && camera &&
                      camera->ScreenToWorldPoint(input->pointerPosition()).y > ball::kLaunchLine;
    // With six bubbles falling and a shot ready, a tap above the launch line gives 1, one below it
    // 4.
    if (tapped) time.framesPerShownFrame = aims ? 1 : kSpeed;
    return;
  }
  // Also reached when the help is switched off during a fast run.
  time.framesPerShownFrame = 1;
}

void FastForward::OnDestroy() {
  scene().time().framesPerShownFrame = 1;
}

}  // namespace qv
