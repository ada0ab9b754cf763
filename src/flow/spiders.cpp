// Summoning and sending away the combo spiders (the field builder's CreateBug and ShowBugs, the turn
// controller's DestroyBugs).
#include <vector>

#include "field/creatorBall.h"
#include "flow/Bug.h"
#include "flow/mainscript.h"

namespace qv {
namespace {

constexpr int kPerchesForCombos = 6;  // combos summon at most this many spiders
constexpr Vec3 kOpeningLeft{-10, -3, 0}, kOpeningRight{10, -3, 0};
constexpr int kSentAwayPerReset = 2;

}  // namespace

void creatorBall::CreateBug(Vec3 pos, int32_t /*value*/) {
  Scene& s = scene();
  GameObject* rack = s.Find("Spiders");
  const std::vector<Bug*> seated = rack ? Bug::SeatedOn(*rack) : std::vector<Bug*>{};
  if (static_cast<int>(seated.size()) < kPerchesForCombos) {
    if (bug) s.Instantiate(bug, pos.xy());
    return;
  }
  std::vector<Bug*> ordinary;
  for (Bug* spider : seated)
    if (spider->color == 0) ordinary.push_back(spider);
  if (ordinary.empty()) return;
  ordinary[static_cast<size_t>(s.random().Range(0, static_cast<int>(ordinary.size())))]->ChangeColor(1);
}

void creatorBall::ShowBugs() {
  CreateBug(kOpeningLeft, 0);
  CreateBug(kOpeningRight, 0);
}

void mainscript::DestroyBugs() {
  GameObject* rack = scene().Find("Spiders");
  if (!rack) return;
  for (int i = 0; i < kSentAwayPerReset; ++i) {
    const std::vector<Bug*> seated = Bug::SeatedOn(*rack);
    if (seated.empty()) return;
    seated[static_cast<size_t>(scene().random().Range(0, static_cast<int>(seated.size())))]->MoveOut();
  }
}

}  // namespace qv
