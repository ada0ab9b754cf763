// The flight half of the bubble record: reading the release, launching the catapult bubble toward it,
// holding the speed band, the border rules and the contact rules.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "field/layers.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "profile/InitScript.h"
#include "shooter/ball.h"
#include "shooter/ready_shot.h"
#include "shooter/shooter_sounds.h"

namespace qv {
namespace {

constexpr Vec3 kNoCellYet{-1000, -1000, -10};  // lower than any real cell, so the first free cell wins
constexpr float kFireBallLowest = -10.f, kFireBallHighest = 5.f;
constexpr float kSideLatchTime = 0.1f;
constexpr float kAfterWinFallDelay = 0.4f;
constexpr float kBorderCrossReach = 0.1f;
constexpr double kAllowLaunchDelay = 2;
constexpr Vec2 kStoppedBox{0.5f, 0.5f};
constexpr float kGroupBurstPause = 1e-12f;  // a fire ball's group bursts all but at once

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ShotsMayFly(GameState state) {
  return state == GameState::Playing || state == GameState::WaitForTarget2;
}

// The interface guard: a release (or, on a phone, a touch beginning or ending) over a UI element belongs to
// the UI, not to the shot.
bool PointerOnInterface(const Input& input) {
#if defined(__ANDROID__) || defined(__APPLE__)
  if (input.touchCount() < 1) return false;
  const TouchPhase phase = input.GetTouch(0).phase;
  return (phase == TouchPhase::Began || phase == TouchPhase::Ended) && input.IsPointerOverUI();
#else
  return input.PointerReleased() && input.IsPointerOverUI();
#endif
}

}  // namespace

void ball::Start() {
  GameObject& self = gameObject();
  meshPos = kNoCellYet;
  dropTarget = Vec3(self.position(), self.z);
  Meshes = scene().Find("-Ball");
  if (const mainscript* controller = mainscript::Instance.get()) {
    bottomBorder = controller->bottomBorder;
    topBorder = controller->topBorder;
    leftBorder = controller->leftBorder;
    rightBorder = controller->rightBorder;
    gameOverBorder = controller->gameOverBorder;
    gameOver = controller->gameOver;
    isPaused = controller->isPaused;
    dropedDown = controller->dropingDown;
  }
}

void ball::FixedUpdate() {
  mainscript* controller = mainscript::Instance.get();
  if (controller && controller->gameOver) return;
  if (stopedBall && JumpIntoCell(controller)) return;

  const Input* input = scene().Service<Input>();
  if (input && PointerOnInterface(*input)) return;

  // The input keeps a release until a physics step has seen it, so a release in a frame without a step
  // launches in the next step, and only once.
  if (input && input->PointerReleased() && controller && !launched && !setTarget && !Destroyed() &&
      !ShotInFlight(*controller) && newBall && !controller->gameOver && ShotsMayFly(CurrentGameState())) {
    if (const Camera* camera = Camera::Main(scene())) {
      worldPos = camera->ScreenToWorldPoint(input->pointerPosition());
      if (worldPos.y > kLaunchLine && !mainscript::StopControl) Launch(*controller);
    }
  }

  const Vec2 p = gameObject().position();
  if (p != target.xy()) {
    if (setTarget && !stopedBall) {
      const float dropDownTime = controller ? controller->dropDownTime : 0.f;
      if (!isPaused && dropDownTime < static_cast<float>(scene().time().time)) ApplySpeedRule();
      triggerEnter();
    } else if (setTarget && stopedBall) {
      triggerEnter();
    }
  } else if (setTarget) {
    triggerEnter();
  }

  if ((p.y <= kFireBallLowest || p.y >= kFireBallHighest) && fireBall && !Destroyed() && controller) {
    controller->CheckFreeChicken();
    launched = false;
    setTarget = false;
    newBall = false;  // its shot is over: the burst ball, still on the screen a second, takes no release
    DestroySingle(&gameObject(), 0);
    controller->checkBall = &gameObject();
  }

  if (setTarget && !stopedBall && !Destroyed() && LeftThePlayArea(p, controller)) EndShotOutOfPlay();
}

bool ball::LeftThePlayArea(Vec2 p, const mainscript* controller) const {
  // The field's top border moves with the field (a deep field stands far above the view); the rounded
  // levels' top rule sits at topBorder. The higher of the two is the top of the play area.
  float top = topBorder;
  if (const GameObject* border = controller ? controller->TopBorder.get() : nullptr)
    top = std::max(top, border->position().y);
  return p.x < leftBorder - kOutOfPlayMargin || p.x > rightBorder + kOutOfPlayMargin ||
         p.y < bottomBorder - kOutOfPlayMargin || p.y > top + kOutOfPlayMargin;
}

// A shot can leave the play area where no rule turns it back: on a rounded level the top rule reflects only
// shots released above y = 0, and the top border there reports nothing, so one released lower that misses
// the field climbs for ever. Left flying, its turn would never end and the launcher would never refill. It
// ends as a shot lost under the bottom border does: it bursts without joining the field, and the turn is not
// counted (no move spent, no miss); the next bubble can be shot once this one is gone.
void ball::EndShotOutOfPlay() {
  GameObject& self = gameObject();
  const Vec2 p = self.position();
  LogWarning("ball: " + self.name + " left the play area at (" + std::to_string(p.x) + ", " +
             std::to_string(p.y) + "); the shot is lost and costs no move");
  setTarget = false;
  target = Vec3();
  if (auto* body = self.GetComponent<Rigidbody>()) {
    body->SetVelocity({0, 0});
    body->SetEnabled(false);
  }
  // It bursts without points: it hit nothing.
  self.layer = kPoppedLayer;
  SetDestroyed(true);
  growUp();
  newBall = false;
  SetEnabled(false);
}

void ball::Launch(mainscript& controller) {
  GameObject& self = gameObject();
  launched = true;
  PlaySwish();
  const Vec2 from = self.position();
  mTouchOffsetX = worldPos.x - from.x;
  mTouchOffsetY = worldPos.y - from.y;
  const float aim = std::atan2(mTouchOffsetY, mTouchOffsetX);
  xOffset = std::cos(aim);
  yOffset = std::sin(aim);
  speed = {xOffset, yOffset};
  // A fire ball keeps its solid circle off and passes through bodies, still reporting contacts.
  if (!fireBall)
    if (auto* circle = self.GetComponent<CircleCollider>()) circle->SetEnabled(true);
  target = Vec3(worldPos, 0);
  setTarget = true;
  startTime = static_cast<float>(scene().time().time);
  dropTarget = Vec3(from, self.z);
  // A boost spent before this shot has been used: the next one may be spent.
  if (InitScript* profile = InitScript::Instance.get()) profile->BoostActivated = false;
  controller.newBall = &self;
  controller.newBall2 = &self;
  // The force only gives a direction: the speed rule lifts the small velocity into the band on the next
  // steps.
  if (auto* body = self.GetComponent<Rigidbody>())
    body->AddForce(target.xy() - dropTarget.xy(), ForceMode::Force);
}

bool ball::JumpIntoCell(mainscript* controller) {
  GameObject& self = gameObject();
  self.SetPosition(meshPos.xy());
  stopedBall = false;
  if (!newBall) return false;
  newBall = false;
  self.layer = kBallLayer;
  // A resting bubble is met by its trigger box only; its solid circle comes back when it falls.
  if (auto* circle = self.GetComponent<CircleCollider>()) circle->SetEnabled(false);
  if (controller) controller->checkBall = &self;
  SetEnabled(false);
  return true;
}

void ball::ApplySpeedRule() {
  auto* body = gameObject().GetComponent<Rigidbody>();
  if (!body || !body->inWorld()) return;
  Vec2 v = body->velocity();
  const float m = v.Length();
  if (m > kMaxSpeed) {
    v = v / (m / kMaxSpeed);
  } else if (m < kMinSpeed && m != 0) {
    v = v / (m / kMinSpeed);
  }
  if (v.y > 0 && v.y < kLiftBelow) v.y = kLift;
  body->SetVelocity(v);
}

void ball::triggerEnter() {
  GameObject& self = gameObject();
  const Vec2 p = self.position();
  auto* body = self.GetComponent<Rigidbody>();
  // Below the bottom on the way down the shot is lost. The release point tells the way for a shot that was
  // aimed down; a shot turned back by the rounded top keeps its release point above, so that it too bursts
  // there instead of falling for ever with the turn unfinished.
  const bool goingDown = target.y < 0 || touchedTop;
  if (p.y <= bottomBorder && goingDown) {
    growUp();
    StopBall(false, nullptr);
    return;
  }
  const auto mirrorSideways = [&] {
    Invoke([this] { CanceltouchedSide(); }, kSideLatchTime);
    target = Vec3(-target.x, target.y, 0);
    if (body) body->SetVelocity({-body->velocity().x, body->velocity().y});
  };
  if (p.x <= leftBorder && target.x < 0 && !touchedSide && fireBall) mirrorSideways();
  if (p.x >= rightBorder && target.x > 0 && !touchedSide && fireBall) mirrorSideways();
  if (p.y >= topBorder && target.y > 0 && LevelData::mode == ModeGame::Rounded && !touchedTop) {
    touchedTop = true;
    if (body) body->SetVelocity({body->velocity().x, -body->velocity().y});
  }
}

void ball::CanceltouchedSide() {
  touchedSide = false;
}

void ball::PushBallAFterWin() {
  if (auto* box = gameObject().GetComponent<BoxCollider>()) {
    box->SetOffset({0, 0});
    box->SetSize(kStoppedBox);
  }
  setTarget = true;
  startTime = static_cast<float>(scene().time().time);
  target = Vec3();
  Invoke([this] { StartFall(); }, kAfterWinFallDelay);
}

void ball::CheckBallCrossedBorder() {
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (!physics) return;
  const uint32_t mask = LayerMask(kRoundedBorderLayer) | LayerMask(kLauncherLayer);
  for (Collider* found : physics->OverlapCircleAll(gameObject().position(), kBorderCrossReach, mask)) {
    if (&found->gameObject() == &gameObject()) continue;
    DestroySingle(&gameObject(), 0);
    return;
  }
}

Routine ball::AllowLaunchBall() {
  co_await Seconds(kAllowLaunchDelay);
  mainscript::StopControl = false;
}

void ball::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject) OnContactWith(*collision.gameObject);
}

void ball::OnTriggerEnter(Collider& other) {
  OnContactWith(other.gameObject());
}

void ball::OnContactWith(GameObject& other) {
  if (Contains(other.name, "ball") && setTarget) {
    // A launcher bubble or another moving shot.
    if (const ball* record = other.GetComponent<ball>(); record && record->enabled()) return;
    if (other.tag == "black_hole" && CurrentGameState() == GameState::Playing) {
      PlayBlackHole();
      DestroySingle(&gameObject(), 0);
    }
    if (!fireBall) {
      StopBall(true, &other);
      return;
    }
    if (Contains(other.tag, "animal") || Contains(other.tag, "empty") || Contains(other.tag, "centerball"))
      return;
    --fireBallLimit;
    if (fireBallLimit >= 1) {
      DestroySingle(&other, 0);
    } else {
      StopBall(true, &other);
      destroy(fireballArray, kGroupBurstPause);
    }
    return;
  }
  if (other.name == "TopBorder" && setTarget && LevelData::mode != ModeGame::Rounded && !findMesh) {
    StopBall(true, &other);
    if (fireBall) destroy(fireballArray, kGroupBurstPause);
  }
}

}  // namespace qv
