// The field scroll of the field builder. The start-of-level form raises the field so that its lowest bubbles
// come into view and then hands the level to its goal panel; the after-turn form brings the lowest bubble to
// a fixed height, lowering the field as it is cleared (never so far that the top border comes into view) and
// raising it, with a new row of cells below, when bubbles have piled up low.
#include <algorithm>
#include <limits>
#include <vector>

#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "shooter/ball.h"

namespace qv {
namespace {

constexpr float kLowLine = -1.3f;      // bubbles below it are "low"
constexpr float kPiledUpLine = -0.3f;  // with the top border down, only bubbles below it count
constexpr float kStartLift = 2.5f;     // the lowest bubble is brought to -1.3 + 2.5 = 1.2
constexpr float kTurnLift = 1.5f;      // after a turn, to -1.3 + 1.5 = 0.2
constexpr float kTopStillHigh = 5.f;   // while the top border is above it the field may come down
constexpr float kTopStopsDescent = 5.5f;
constexpr float kMoveTime = 1.5f;  // the divisor grows by frame time / 1.5: a move takes about 1.5 s
constexpr float kStartDivisor = 0.5f;

float TopBorderHeight(const Scene& scene) {
  const mainscript* controller = mainscript::Instance.get();
  const GameObject* top = controller ? controller->TopBorder.get() : nullptr;
  if (!top) top = scene.Find("TopBorder");
  return top ? top->position().y : std::numeric_limits<float>::infinity();
}

struct Collected {
  std::vector<float> heights;
  bool newRow = false;
};

Collected CollectHeights(const GameObject* bubbles, bool inGameCheck, float topBorder) {
  Collected out;
  if (!bubbles) return out;
  for (const GameObject* child : bubbles->children()) {
    const float y = child->position().y;
    if (!inGameCheck) {
      if (y < kLowLine) out.heights.push_back(y);
      continue;
    }
    if (const ball* record = child->GetComponent<ball>(); record && record->Destroyed()) continue;
    if (y > kLowLine && topBorder > kTopStillHigh) {
      out.heights.push_back(y);
    } else if (y < kPiledUpLine) {
      out.heights.push_back(y);
      out.newRow = true;
    }
  }
  return out;
}

}  // namespace

Routine creatorBall::MoveUpDownCor(bool inGameCheck) {
  // Counted while it runs, also when the sequence is stopped with its object.
  struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
  } running(scrollsRunning_);
  Scene& s = scene();
  co_await Seconds(0.1);
  if (!inGameCheck) SetCurrentGameState(GameState::BlockedGame);
  const Collected collected = CollectHeights(Meshes.get(), inGameCheck, TopBorderHeight(s));
  GameObject* container = meshesContainer_.get();
  if (!collected.heights.empty() && container) {
    if (collected.newRow) AddMesh();
    const float lowest = *std::min_element(collected.heights.begin(), collected.heights.end());
    const float lift = inGameCheck ? kTurnLift : kStartLift;
    const Vec2 startPos = container->position();
    const Vec2 targetPos = startPos + Vec2{0, lift + (kLowLine - lowest)};
    const bool downward = targetPos.y < startPos.y;
    const double startTime = s.time().time;
    float speed = kStartDivisor;
    float distCovered = 0;
    while (distCovered < 1) {
      speed += s.time().deltaTime / kMoveTime;
      distCovered = static_cast<float>(s.time().time - startTime) / speed;
      container->SetPosition(Lerp(startPos, targetPos, std::min(distCovered, 1.f)));
      co_await EndOfFrame();
      if (downward && inGameCheck && TopBorderHeight(s) <= kTopStopsDescent) break;
    }
  }
  const GameState state = CurrentGameState();
  if (state == GameState::BlockedGame) {
    SetCurrentGameState(GameState::PreTutorial);
  } else if (state != GameState::GameOver && state != GameState::Win) {
    SetCurrentGameState(GameState::Playing);
  }
}

void creatorBall::MoveLevelDown() {
  StartRoutine(MoveUpDownCor(true));
}

}  // namespace qv
