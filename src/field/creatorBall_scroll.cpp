// The field scroll of the field builder. The start-of-level form raises the field so that its lowest bubbles
// come into view and then hands the level to its goal panel; the after-turn form comes with the scrolling
// work.
#include <algorithm>
#include <vector>

#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "platform/log.h"

namespace qv {
namespace {

constexpr float kLowLine = -1.3f;   // bubbles below it are "low"
constexpr float kStartLift = 2.5f;  // the lowest bubble is brought to -1.3 + 2.5 = 1.2
constexpr float kMoveTime = 1.5f;   // the divisor grows by frame time / 1.5: a move takes about 1.5 s
constexpr float kStartDivisor = 0.5f;

}  // namespace

Routine creatorBall::MoveUpDownCor(bool inGameCheck) {
  // Counted while it runs, also when the sequence is stopped with its object.
  struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
  } running(scrollsRunning_);
  co_await Seconds(0.1);
  if (inGameCheck) {
    static bool told = false;
    if (!told) LogWarning("not built yet: creatorBall::MoveUpDownCor after a turn");
    told = true;
    co_return;
  }
  SetCurrentGameState(GameState::BlockedGame);
  std::vector<float> heights;
  if (GameObject* bubbles = Meshes.get())
    for (GameObject* child : bubbles->children())
      if (float y = child->position().y; y < kLowLine) heights.push_back(y);
  GameObject* container = meshesContainer_.get();
  if (!heights.empty() && container) {
    const float lowest = *std::min_element(heights.begin(), heights.end());
    const Vec2 startPos = container->position();
    const Vec2 targetPos = startPos + Vec2{0, kStartLift + (kLowLine - lowest)};
    const double startTime = scene().time().time;
    float speed = kStartDivisor;
    float distCovered = 0;
    while (distCovered < 1) {
      speed += scene().time().deltaTime / kMoveTime;
      distCovered = static_cast<float>(scene().time().time - startTime) / speed;
      container->SetPosition(Lerp(startPos, targetPos, std::min(distCovered, 1.f)));
      co_await EndOfFrame();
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
