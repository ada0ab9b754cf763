#include "scenes/game_sim_probe.h"

#include "field/Grid.h"
#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/audio.h"
#include "platform/headless/recording_audio.h"
#include "shooter/ball.h"
#include "shooter/ball_records.h"
#include "shooter/ready_shot.h"

namespace qv {
namespace {

uint64_t KeyOf(const GameObject& o) {
  return (uint64_t{o.id().generation} << 32) | o.id().index;
}

// A bubble that hangs in the field: a child of "-Ball" on the layer "Ball" that has not burst.
bool RestsInField(const GameObject& o) {
  if (o.layer != kBallLayer || o.pendingRemoval() || !o.activeInHierarchy()) return false;
  const ball* record = BallRecordOf(o);
  return record && !record->Destroyed() && !record->falling;
}

// The bubble in a launcher cell as {tag, x, y}, or null when the cell is empty or missing.
nlohmann::json LauncherSlot(const GameObject* cell) {
  const Grid* grid = cell ? cell->GetComponent<Grid>() : nullptr;
  const GameObject* bubble = grid ? grid->Busy() : nullptr;
  if (!bubble || bubble->pendingRemoval()) return nullptr;
  const Vec2 p = bubble->position();
  return {{"tag", bubble->tag}, {"x", p.x}, {"y", p.y}};
}

}  // namespace

void GameSimProbe::Awake() {
  scene().SetService<runtime::SimProbe>(this);
}

void GameSimProbe::OnDestroy() {
  if (scene().Service<runtime::SimProbe>() == this) scene().SetService<runtime::SimProbe>(nullptr);
}

std::string GameSimProbe::GameStateName() const {
  if (!GamePlay::Instance) return "none";
  return std::string(qv::GameStateName(CurrentGameState()));
}

void GameSimProbe::AddStateFields(nlohmann::json& state) const {
  AddLevelFields(state);
  state["sounds"] = SoundsSinceLastState();
}

void GameSimProbe::AddLevelFields(nlohmann::json& state) const {
  state["state"] = GameStateName();
  const mainscript* controller = mainscript::Instance.get();
  if (controller) state["level"] = controller->currentLevel;
  state["mode"] = std::string(ModeName(LevelData::mode));
  state["moves"] = LevelData::LimitAmount();
  if (controller) {
    const int total = LevelData::mode == ModeGame::Vertical  ? 6
                      : LevelData::mode == ModeGame::Rounded ? 1
                                                             : controller->TotalTargets;
    state["target"] = {{"counter", controller->TargetCounter1()}, {"total", total}};
  }
  nlohmann::json field = nlohmann::json::array();
  if (controller && controller->Balls)
    for (const GameObject* bubble : controller->Balls->children())
      if (RestsInField(*bubble)) {
        const Vec2 p = bubble->position();
        field.push_back({{"name", bubble->name}, {"tag", bubble->tag}, {"x", p.x}, {"y", p.y}});
      }
  state["field"] = std::move(field);
  state["launcher"] = {{"catapult", LauncherSlot(controller ? controller->boxCatapult.get() : nullptr)},
                       {"second", LauncherSlot(controller ? controller->boxSecond.get() : nullptr)}};
  int falling = 0;
  ForEachBallRecord(scene(), [&](const ball& record) {
    if (record.falling && !record.gameObject().pendingRemoval()) ++falling;
  });
  state["falling"] = falling;
  state["score"] = mainscript::Score;
  state["doubleScore"] = mainscript::doubleScore;
  if (controller) {
    state["stars"] = controller->stars;
    state["combo"] = controller->ComboCount();
  }
}

nlohmann::json GameSimProbe::SoundsSinceLastState() const {
  nlohmann::json sounds = nlohmann::json::array();
  Audio* audio = scene().Service<Audio>();
  const auto* recording = audio ? dynamic_cast<const RecordingAudioBackend*>(&audio->backend()) : nullptr;
  if (!recording) return sounds;
  const std::vector<PlayedClip>& played = recording->played();
  const uint64_t fresh = recording->playCount() - soundsSeen_;
  const size_t from = fresh < played.size() ? played.size() - static_cast<size_t>(fresh) : 0;
  for (size_t i = from; i < played.size(); ++i) sounds.push_back(played[i].clip);
  soundsSeen_ = recording->playCount();
  return sounds;
}

bool GameSimProbe::ShooterReady() const {
  const mainscript* controller = mainscript::Instance.get();
  return controller && ReadyShot(*controller);
}

void GameSimProbe::BeginTurn() {
  watching_ = true;
  turnRunning_ = false;
  scoreAtStart_ = mainscript::Score;
  popped_.clear();
  fell_.clear();
}

void GameSimProbe::LateUpdate() {
  if (!watching_) return;
  ForEachBallRecord(scene(), [&](const ball& record) {
    if (record.falling) {
      fell_.insert(KeyOf(record.gameObject()));
    } else if (record.Destroyed()) {
      popped_.insert(KeyOf(record.gameObject()));
    }
  });
  // The release may take a frame or two to launch the shot: watch until the turn has run and then settled.
  // The counts stand until the next turn begins.
  if (!TurnSettled()) {
    turnRunning_ = true;
  } else if (turnRunning_) {
    watching_ = false;
  }
}

bool GameSimProbe::TurnSettled() const {
  const mainscript* controller = mainscript::Instance.get();
  if (!controller) return true;
  if (controller->checkBall || controller->newBall || controller->newBall2) return false;
  if (controller->floatingChecksRunning > 0) return false;
  if (const creatorBall* builder = creatorBall::Instance.get(); builder && builder->scrolling()) return false;
  if (Grid::waitForAnim) return false;  // a swap still glides
  bool settled = true;
  ForEachBallRecord(scene(), [&](const ball& record) {
    if (!settled) return;
    if (record.falling || record.setTarget || record.findMesh || record.stopedBall) settled = false;
    // A popped bubble swells and then stays, burst, until its removal a second later; the first bubble of a
    // group is marked as its burst begins, so this also covers the members still waiting their turn.
    if (record.Destroyed()) settled = false;
    // The hit wave still pushes bubbles (the centre keeps its mark for good: it never moves).
    if (record.animStarted && record.gameObject().tag != "centerball") settled = false;
  });
  return settled;
}

runtime::TurnCounters GameSimProbe::TurnResult() const {
  runtime::TurnCounters counters;
  counters.popped = static_cast<int>(popped_.size());
  counters.fell = static_cast<int>(fell_.size());
  counters.points = mainscript::Score - scoreAtStart_;
  return counters;
}

}  // namespace qv
