// The butterfly spawner of the turn controller.
#include "flow/creatorButterFly.h"
#include "flow/mainscript.h"

namespace qv {
namespace {
constexpr int kFewestSeconds = 5, kMostSeconds = 9;
}  // namespace

Routine mainscript::startButterfly() {
  for (;;) {
    co_await Seconds(scene().random().Range(kFewestSeconds, kMostSeconds + 1));
    // The sign flips on each pass, even when no creator is found, so each request has the opposite
    // sign to the value of the pass before.
    revertButterFly = -revertButterFly;
    if (GameObject* creator = scene().Find("Creator"))
      if (auto* maker = creator->GetComponent<creatorButterFly>()) maker->createButterFly(revertButterFly);
  }
}

}  // namespace qv
