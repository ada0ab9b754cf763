// The floating check of the turn controller: after every turn it rebuilds the neighbour lists, walks the
// field one start point per frame, drops every cluster that no longer hangs from the anchor, and hands over
// to the field scroll and the launcher colours. Also the drop itself, the silent burst and the clear-all key.
#include <algorithm>
#include <vector>

#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "matching/anchor_search.h"
#include "shooter/ball.h"

namespace qv {
namespace {

constexpr double kShortestWait = 0.6;
constexpr double kGroupPerSecond = 50;  // a big pop waits group / 50 s instead
constexpr size_t kSurrounded = 7;       // bubbles with this many entries are never start points

bool StartsWithBall(const GameObject& o) {
  return o.name.rfind("ball", 0) == 0;
}

// A candidate start point of the walk: still there, resting in the field, not known to be anchored, and not
// fully surrounded.
ball* StartPoint(const Ref<ball>& candidate, const mainscript& controller) {
  ball* record = candidate.get();
  if (!record) return nullptr;
  GameObject& o = record->gameObject();
  if (o.pendingRemoval() || o.layer != kBallLayer || IsNotedAnchored(controller, o)) return nullptr;
  const size_t entries = record->nearBalls.size();
  return (entries >= 1 && entries < kSurrounded) ? record : nullptr;
}

}  // namespace

namespace {
// The bubble records of the objects on the layer "Ball", in creation order.
std::vector<ball*> SettledBubbles(const Scene& scene) {
  std::vector<ball*> out;
  scene.ForEachActiveObject([&](GameObject& o) {
    if (o.layer == kBallLayer)
      if (ball* record = o.GetComponent<ball>()) out.push_back(record);
  });
  return out;
}
}  // namespace

void mainscript::connectNearBallsGlobal() {
  for (ball* record : SettledBubbles(scene())) record->connectNearBalls();
}

Routine mainscript::destroyAloneBall() {
  struct Running {
    int32_t& count;
    explicit Running(int32_t& c) : count(c) { ++count; }
    ~Running() { --count; }
  } running(floatingChecksRunning);

  newBall2.Reset();
  co_await Seconds(std::max(kShortestWait, countOfPreparedToDestroy / kGroupPerSecond));
  connectNearBallsGlobal();
  destringAloneBall = true;
  arraycounter = 0;
  // Only bubbles of the layer "Ball" can ever be start points: the snapshot keeps those of all the objects.
  std::vector<Ref<ball>> snapshot;
  for (ball* record : SettledBubbles(scene())) snapshot.emplace_back(record);
  ClearAnchored(*this);

  for (const Ref<ball>& candidate : snapshot) {
    if (!StartPoint(candidate, *this)) continue;
    co_await EndOfFrame();
    ball* start = StartPoint(candidate, *this);  // it may have gone, or been proven anchored, meanwhile
    if (!start) continue;
    BallList cluster;
    start->checkNearestBall(cluster);
    if (!cluster.empty()) destroy(cluster);
  }

  destringAloneBall = false;
  StartRoutine(getBallsForMesh());
  dropingDown = false;
  if (LevelData::mode == ModeGame::Rounded) {
    CheckBallsBorderCross();
  } else if (qv::creatorBall* builder = creatorBall.get()) {
    builder->MoveLevelDown();
  }
  co_await NextFrame();
  GetColorsInGame();
  newBall.Reset();
  SetColorsForNewBall();
}

void mainscript::destroy(const BallList& b) {
  bounceCounter = 0;
  for (const Ref<GameObject>& entry : b) {
    GameObject* bubble = entry.get();
    if (!bubble) continue;
    if (StartsWithBall(*bubble)) bubble->layer = kPoppedLayer;
    if (ball* record = bubble->GetComponent<ball>(); record && !record->Destroyed()) record->StartFall();
  }
  CheckFreeChicken();
}

void mainscript::destroy(GameObject* b) {
  if (!b) return;
  if (StartsWithBall(*b)) b->layer = kPoppedLayer;
  bounceCounter = 0;
  if (ball* record = b->GetComponent<ball>()) {
    record->SetDestroyed(true);
    record->growUp();
  }
}

void mainscript::destroyAllballs() {
  if (GameObject* container = Balls.get()) {
    const std::vector<GameObject*> children = container->children();
    for (GameObject* child : children)
      if (child->tag != "centerball") destroy(child);
  }
  CheckFreeChicken();
}

}  // namespace qv
