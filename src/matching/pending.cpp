// Matching operations whose subsystem (colour groups and popping, floating clusters and falling, scoring) is
// not built yet. Each one logs once that it was reached and does nothing; the matching subsystem replaces
// this file.
#include <set>
#include <string>

#include "flow/mainscript.h"
#include "platform/log.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"

namespace qv {
namespace {
// The set lasts for the whole run of the program and is keyed by the text, so a second call with
// the same text logs nothing. Overloads therefore pass distinct texts, such as "ball::destroy()"
// and "ball::destroy(obj)".
void Pending(const char* operation) {
  static std::set<std::string> told;
  if (told.insert(operation).second) LogWarning(std::string("not built yet: ") + operation);
}
}  // namespace

void ball::checkNearestColor() {
  Pending("ball::checkNearestColor");
}
void ball::checkNextNearestColor(BallList&, int) {
  Pending("ball::checkNextNearestColor");
}
Routine ball::DestroyCor(BallList, float) {
  Pending("ball::DestroyCor");
  // Makes the function a coroutine that ends without waiting, so a caller that awaits it simply
  // goes on.
  co_return;
}
void ball::destroy(BallList, float) {
  Pending("ball::destroy(list)");
}
void ball::DestroySingle(GameObject*, float) {
  Pending("ball::DestroySingle");
}
Routine ball::explode() {
  Pending("ball::explode");
  co_return;
}
// No swell starts and no removal is scheduled, so the bubble stays where it is.
void ball::growUp() {
  Pending("ball::growUp");
}
void ball::growUpDelayed() {
  Pending("ball::growUpDelayed");
}
Routine ball::SoundDiffrent() {
  Pending("ball::SoundDiffrent");
  co_return;
}
void ball::destroy() {
  Pending("ball::destroy()");
}
void ball::destroy(GameObject*) {
  Pending("ball::destroy(obj)");
}
void ball::ShowFirework() {
  Pending("ball::ShowFirework");
}
void ball::changeNearestColor() {
  Pending("ball::changeNearestColor");
}
void ball::connectNearBalls() {
  Pending("ball::connectNearBalls");
}
bool ball::checkNearestBall(BallList&) {
  Pending("ball::checkNearestBall");
  // True means "hangs from the anchor". With the list left untouched as well, a caller that drops
  // the collected cluster finds nothing to drop.
  return true;
}
void ball::StartFall() {
  Pending("ball::StartFall");
}
void ball::SplashDestroy() {
  Pending("ball::SplashDestroy");
}

void bouncer::checkNextNearestColor(BallList&, int) {
  Pending("bouncer::checkNextNearestColor");
}

// Both arguments are ignored: the score stays as it was and no popup appears.
void mainscript::PopupScore(int32_t, Vec3) {
  Pending("mainscript::PopupScore");
}
void mainscript::SetComboCount(int32_t value) {
  Pending("mainscript::SetComboCount");
  // The count is stored even so, so that code reading it back sees the value last set; no sound,
  // spider or doubled score follows from it.
  _ComboCount = value;
}
void mainscript::connectNearBallsGlobal() {
  Pending("mainscript::connectNearBallsGlobal");
}
// Ends without a wait and leaves the controller's flags and counters alone, so no cluster falls
// and no field scroll starts from here.
Routine mainscript::destroyAloneBall() {
  Pending("mainscript::destroyAloneBall");
  co_return;
}
void mainscript::destroy(const BallList&) {
  Pending("mainscript::destroy(list)");
}
void mainscript::destroy(GameObject*) {
  Pending("mainscript::destroy(obj)");
}
void mainscript::destroyAllballs() {
  Pending("mainscript::destroyAllballs");
}

}  // namespace qv
