// Level-flow operations of later work (the win and lose sequences, the star step, targets and creatures).
// Each one logs once that it was reached and does nothing; the outcome and creature work replaces this file.
#include <set>
#include <string>

#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/log.h"

namespace qv {
namespace {
void Pending(const char* operation) {
  static std::set<std::string> told;
  if (told.insert(operation).second) LogWarning(std::string("not built yet: ") + operation);
}
}  // namespace

Routine GamePlay::WinAction() {
  Pending("GamePlay::WinAction");
  co_return;
}
Routine GamePlay::LoseAction() {
  Pending("GamePlay::LoseAction");
  co_return;
}

void mainscript::StarStep() {
  Pending("mainscript::StarStep");
}
void mainscript::CheckFreeChicken() {
  Pending("mainscript::CheckFreeChicken");
}
Routine mainscript::CheckFreeChickenCor() {
  Pending("mainscript::CheckFreeChickenCor");
  co_return;
}
void mainscript::DestroyBugs() {
  Pending("mainscript::DestroyBugs");
}
Routine mainscript::startButterfly() {
  Pending("mainscript::startButterfly");
  co_return;
}

void creatorBall::CreateBug(Vec3, int32_t) {
  Pending("creatorBall::CreateBug");
}
void creatorBall::ShowBugs() {
  Pending("creatorBall::ShowBugs");
}

}  // namespace qv
