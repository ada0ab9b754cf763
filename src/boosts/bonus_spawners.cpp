// The bonus pick-ups of the turn controller: the two spawners and the electric liana switch.
#include "flow/mainscript.h"

namespace qv {
namespace {
constexpr int kLianaFewestSeconds = 30, kLianaMostSeconds = 119;
constexpr int kScoreFewestSeconds = 5, kScoreMostSeconds = 19;
constexpr Vec2 kLianaHeight{0, 2.5f};  // a liana pick-up drifts across at this height
}  // namespace

void mainscript::SwitchLianaBoost() {
  ElectricBoost = !ElectricBoost;
  if (GameObject* liana = ElectricLiana.get()) liana->SetActive(ElectricBoost);
}

Routine mainscript::startBonusLiana() {
  for (;;) {
    co_await Seconds(scene().random().Range(kLianaFewestSeconds, kLianaMostSeconds + 1));
    if (BonusLiana) scene().Instantiate(BonusLiana, kLianaHeight);
  }
}

Routine mainscript::startBonusScore() {
  for (;;) {
    co_await Seconds(scene().random().Range(kScoreFewestSeconds, kScoreMostSeconds + 1));
    if (BonusScore) scene().Instantiate(BonusScore, {0, 0});
  }
}

}  // namespace qv
