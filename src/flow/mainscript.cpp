/*
 * Drives a level from frame to frame. A shot that has come to rest is handed over in checkBall.
 * The turn step takes it, charges one move and starts the floating check, then the timers may drop
 * a row or rebuild the cell index, and last the outcome is tested. That order lets CheckOutcome
 * see the move count of the same frame. The game state gates nearly all of it, so switching the
 * state is what pauses or ends play.
 */
#include "flow/mainscript.h"

#include "field/Grid.h"
#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/GamePlay.h"
#include "levels/level_data.h"
#include "levels/level_playable.h"
#include "platform/audio_source.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "profile/InitScript.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"
#include "ui/LevelCounter.h"
#include "ui/SoundBase.h"

namespace qv {

// Class-wide values outlive the scene, so Awake sets stage and StopControl again and Start does
// the same for Instance and Score.
Ref<mainscript> mainscript::Instance;
int32_t mainscript::stage = 1;
bool mainscript::StopControl = false;
int32_t mainscript::Score = 0;
int32_t mainscript::doubleScore = 1;
Vec3 mainscript::lastBall;
std::map<int32_t, BallColor> mainscript::colorsDict;
bool mainscript::ElectricBoost = false;

namespace {

// Without a profile store in the scene the fallback is answered, so such a scene plays level 1
// with the sound on.
int32_t ProfileInt(const Scene& scene, const ProfileKey& key, int32_t fallback) {
  const Prefs* prefs = scene.Service<Prefs>();
  return prefs ? ReadInt(*prefs, key, fallback) : fallback;
}

constexpr float kMissDropDelay = 0.5f;  // a miss arms the drop timer this far ahead
constexpr float kArcadeDropInterval = 10.f;
constexpr float kArcadeRebuildDelay = 0.2f;
constexpr float kIndexRadius = 0.1f;  // the turn controller's field index query
constexpr float kIndexHold = 0.2f;

}  // namespace

void mainscript::Awake() {
  Scene& s = scene();
  LevelCounter::levelsCounted += 1;
  if (!InitScript::Instance) gameObject().AddComponent<InitScript>();
  currentLevel = ProfileInt(s, keys::OpenLevel, 1);
  stage = 1;
  StopControl = false;
  animTable.Clear();
  ApplySoundSettings(s);
  // The member creatorBall hides the class of the same name here, hence the qualified type.
  if (GameObject* creator = s.Find("Creator")) creatorBall = creator->GetComponent<qv::creatorBall>();
  StartRoutine(ShowArrows());
}

void mainscript::Start() {
  Instance = this;
  Score = 0;
  if (ProfileInt(scene(), keys::noSound, 0) == 1) noSound = true;
  // BlockedGame holds back the turn step, the timed row drop and the outcome checks until the
  // state moves on.
  SetCurrentGameState(GameState::BlockedGame);
  // The launcher's continuous colour refresh runs from the start of the game scene.
  StartRoutine(CheckColors());
  // Butterflies cross the screen from the start of the level on.
  StartRoutine(startButterfly());
}

void mainscript::Update() {
  if (auto* source = gameObject().GetComponent<AudioSource>()) source->volume = noSound ? 0.f : 0.5f;
  TurnStep();
  const float now = static_cast<float>(scene().time().time);
  // A drop at 30 s sets the next one for 40 s and the index rebuild for 30.2 s.
  if (arcadeMode && now > ArcadedropDownTime && CurrentGameState() == GameState::Playing) {
    bounceCounter = 0;
    ArcadedropDownTime = now + kArcadeDropInterval;
    dropDownTime = now + kArcadeRebuildDelay;
    dropDown();
  }
  // Zero must be excluded because the clock is past it in nearly every frame; clearing the timer
  // first makes the rebuild start once per arming.
  if (now > dropDownTime && dropDownTime != 0) {
    dropDownTime = 0;
    StartRoutine(getBallsForMesh());
  }
  CheckOutcome();
  StarStep();
}

void mainscript::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

void mainscript::TurnStep() {
  const GameState state = CurrentGameState();
  if (!checkBall || (state != GameState::Playing && state != GameState::WaitForTarget2)) return;
  if (auto* shot = checkBall->GetComponent<ball>()) shot->checkNearestColor();
  LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
  // Without this reset the next frame would charge a second move for the same shot.
  checkBall.Reset();
  StartRoutine(destroyAloneBall());
  // At stage 1 a single miss is enough: counted at 12 s, it arms the timer for 12.5 s.
  if (!arcadeMode && bounceCounter >= MissThreshold(stage)) {
    bounceCounter = 0;
    dropDownTime = static_cast<float>(scene().time().time) + kMissDropDelay;
  }
}

bool mainscript::CheckOutcome() {
  const GameState state = CurrentGameState();
  const ModeGame mode = LevelData::mode;
  // Win checks come first, so that the last move that also meets the target wins instead of losing.
  if (mode == ModeGame::Vertical && TargetCounter >= kVerticalGoal && state == GameState::Playing) {
    SetCurrentGameState(GameState::Win);
    return true;
  }
  // The centre is freed while the settle routine holds WaitForTarget2, so testing for Playing here
  // would miss the win.
  if (mode == ModeGame::Rounded && TargetCounter >= 1 && state == GameState::WaitForTarget2) {
    SetCurrentGameState(GameState::Win);
    return true;
  }
  if (mode == ModeGame::Animals && TargetCounter == TotalTargets && state == GameState::Playing) {
    SetCurrentGameState(GameState::Win);
    return true;
  }
  if (LevelData::LimitAmount() <= 0 && state == GameState::Playing && !newBall) {
    SetCurrentGameState(GameState::GameOver);
    return true;
  }
  return false;
}

int32_t mainscript::MissThreshold(int32_t stageNumber) {
  return (stageNumber >= 3 && stageNumber <= 8) ? 2 : 1;
}

// The loop has no wait in it, so the whole field is indexed in one go. A cell with no bubble in
// its circle is left untouched: this pass marks cells busy and frees none.
Routine mainscript::getBallsForMesh() {
  PhysicsWorld* physics = scene().Service<PhysicsWorld>();
  if (physics) {
    const uint32_t ballLayer = LayerMask(kBallLayer);
    for (GameObject* cellObject : scene().FindGameObjectsWithTag("Mesh")) {
      Grid* cell = cellObject->GetComponent<Grid>();
      if (!cell) continue;
      for (Collider* found : physics->OverlapCircleAll(cellObject->position(), kIndexRadius, ballLayer)) {
        GameObject& bubble = found->gameObject();
        cell->SetBusy(&bubble);
        if (auto* mover = bubble.GetComponent<bouncer>()) mover->offset = cell->offset;
      }
    }
  }
  co_await Seconds(kIndexHold);
}

}  // namespace qv
