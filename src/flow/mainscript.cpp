#include "flow/mainscript.h"

#include "field/creatorBall.h"
#include "flow/GamePlay.h"

namespace qv {

Ref<mainscript> mainscript::Instance;
int32_t mainscript::stage = 1;
bool mainscript::StopControl = false;
int32_t mainscript::Score = 0;
int32_t mainscript::doubleScore = 1;
Vec3 mainscript::lastBall;
std::map<int32_t, BallColor> mainscript::colorsDict;
bool mainscript::ElectricBoost = false;

void mainscript::Awake() {}

void mainscript::Start() {
  Instance = this;
  Score = 0;
  if (GamePlay* holder = GamePlay::Instance.get()) holder->SetGameStatus(GameState::BlockedGame);
}

void mainscript::Update() {}

void mainscript::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

int32_t mainscript::MissThreshold(int32_t stageNumber) { return (stageNumber >= 3 && stageNumber <= 8) ? 2 : 1; }

}  // namespace qv
