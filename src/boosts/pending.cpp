// Boost operations of later work. Each one logs once that it was reached and does nothing; the boosts replace
// this file.
#include <set>
#include <string>

#include "flow/mainscript.h"
#include "platform/log.h"
#include "platform/render.h"
#include "shooter/ball.h"

namespace qv {
namespace {
void Pending(const char* operation) {
  static std::set<std::string> told;
  if (told.insert(operation).second) LogWarning(std::string("not built yet: ") + operation);
}
}  // namespace

void mainscript::SwitchLianaBoost() {
  Pending("mainscript::SwitchLianaBoost");
}
Routine mainscript::startBonusLiana() {
  Pending("mainscript::startBonusLiana");
  co_return;
}
void ball::SetBoost(BoostType type) {
  // Until the boosts are built the launcher bubble only takes the boost's tag and look.
  if (type == BoostType::FiveBallsBoost) return;
  Pending("ball::SetBoost");
  gameObject().tag = "Ball";
  const size_t look = static_cast<size_t>(type) - 1;
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>(); sprite && look < boosts.size())
    sprite->sprite = boosts[look];
}
void ball::DestroyAround() {
  Pending("ball::DestroyAround");
}
Routine mainscript::startBonusScore() {
  Pending("mainscript::startBonusScore");
  co_return;
}

}  // namespace qv
