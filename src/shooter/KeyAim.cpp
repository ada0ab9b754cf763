#include "shooter/KeyAim.h"

#include <algorithm>
#include <cmath>

#include "flow/GamePlay.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "shooter/ChangeButton.h"

namespace qv {
namespace {

// The aim point sits this high (world y) on the aim line: well above the launch line (a release lower is no
// shot) and below the HUD, and inside the side walls for every angle the keys allow.
constexpr float kAimPointY = -2.0f;
constexpr float kNoShotY = -6.0f;  // a release here, in the pots, shoots nothing

}  // namespace

bool KeyAim::AimPoint(Vec2& screen) const {
  const Camera* camera = Camera::Main(scene());
  const GameObject* launcher = scene().Find("boxCatapult");  // where the shot leaves from
  if (!camera || !launcher) return false;
  const Vec2 from = launcher->position();
  const float radians = angle_ * 3.14159265f / 180.f;
  const float rise = std::max(kAimPointY - from.y, 0.5f);
  screen = camera->WorldToScreenPoint({from.x + rise * std::tan(radians), from.y + rise});
  return true;
}

void KeyAim::End(bool shoot) {
  Input* input = scene().Service<Input>();
  Vec2 at;
  if (!input || !AimPoint(at)) return;
  if (!shoot)
    if (const Camera* camera = Camera::Main(scene())) at = camera->WorldToScreenPoint({0, kNoShotY});
  input->FeedPointerUp(at);
  aiming_ = false;
}

void KeyAim::Update() {
  Input* input = scene().Service<Input>();
  if (!input) return;
  if (CurrentGameState() != GameState::Playing) {
    if (aiming_) End(false);
    releaseNext_ = false;
    return;
  }
  if (releaseNext_) {
    releaseNext_ = false;
    End(true);
    return;
  }
  if (!aiming_ && input->PointerHeld()) return;  // the mouse is aiming
  if (input->KeyPressed(Key::Swap)) {
    if (GameObject* change = scene().Find("Change"))
      if (auto* button = change->GetComponent<ChangeButton>()) button->OnPress();
  }
  const int turn = (input->KeyHeld(Key::Right) ? 1 : 0) - (input->KeyHeld(Key::Left) ? 1 : 0);
  Vec2 at;
  if (turn != 0) {
    angle_ = std::clamp(angle_ + turn * kTurnDegreesPerSecond * scene().time().deltaTime, -kMostDegrees,
                        kMostDegrees);
    if (!AimPoint(at)) return;
    if (aiming_) {
      input->FeedPointerMove(at);
    } else {
      input->FeedPointerDown(at);
      aiming_ = true;
    }
  }
  if (input->KeyPressed(Key::Confirm)) {
    if (aiming_) {
      End(true);
    } else if (AimPoint(at)) {
      input->FeedPointerDown(at);  // a shot along the last line without turning first
      aiming_ = true;
      releaseNext_ = true;
    }
  }
}

}  // namespace qv
