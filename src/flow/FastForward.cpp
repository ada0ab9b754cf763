#include "flow/FastForward.h"

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/input.h"
#include "shooter/ball.h"
#include "shooter/ball_records.h"
#include "shooter/ready_shot.h"
#include "ui/play_settings.h"

namespace qv {
namespace {

bool ResultShown(const Scene& scene) {
  const GameObject* canvas = scene.Find("Canvas");
  const GameObject* result = canvas ? canvas->FindChild("MenuComplete") : nullptr;
  return result && result->activeSelf();
}

int Falling(const Scene& scene) {
  int n = 0;
  ForEachBallRecord(scene, [&](const ball& record) {
    if (record.falling && !record.gameObject().pendingRemoval()) ++n;
  });
  return n;
}

}  // namespace

bool FastForward::PhaseMayBeHurried() const {
  const Scene& s = scene();
  if (CurrentGameState() == GameState::Win) return !ResultShown(s);
  const mainscript* controller = mainscript::Instance.get();
  return controller && !ReadyShot(*controller) && Falling(s) >= kLongFall;
}

void FastForward::Update() {
  Time& time = scene().time();
  const Input* input = scene().Service<Input>();
  const bool tapped = input && input->PointerPressed();
  if (time.framesPerShownFrame == 1 && !tapped) return;  // nothing runs fast, nothing asks it to
  if (!PlayHelpOn(scene(), PlayHelp::FastForward) || !PhaseMayBeHurried()) {
    time.framesPerShownFrame = 1;
    return;
  }
  if (tapped) time.framesPerShownFrame = kSpeed;
}

void FastForward::OnDestroy() {
  scene().time().framesPerShownFrame = 1;
}

}  // namespace qv
