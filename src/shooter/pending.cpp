// Shooter operations whose subsystem (launch and flight, snapping, the launcher queue) is not built yet. Each
// one logs once that it was reached and does nothing; the shooter replaces this file.
#include <set>
#include <string>

#include "field/Grid.h"
#include "flow/mainscript.h"
#include "platform/log.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"

namespace qv {
namespace {
// The text itself is the key, not the pointer, so two equal names from different places count as
// one operation.
void Pending(const char* operation) {
  // Being static, the set lasts as long as the process: loading another scene does not make an
  // operation log again.
  static std::set<std::string> told;
  // insert reports true only for a name that was not there yet. Fifty collisions in a row thus
  // give one line in the log.
  if (told.insert(operation).second) LogWarning(std::string("not built yet: ") + operation);
}
}  // namespace

void ball::Start() {
  Pending("ball::Start");
}
// Left empty without a log call, unlike its neighbours; it runs on each physics step.
void ball::FixedUpdate() {}
void ball::OnCollisionEnter(const Collision&) {
  Pending("ball::OnCollisionEnter");
}
void ball::OnTriggerEnter(Collider&) {
  Pending("ball::OnTriggerEnter");
}
void ball::triggerEnter() {
  Pending("ball::triggerEnter");
}
// This one does its real work: it clears the side-touch flag and logs nothing.
void ball::CanceltouchedSide() {
  touchedSide = false;
}
void ball::PushBallAFterWin() {
  Pending("ball::PushBallAFterWin");
}
void ball::CheckBallCrossedBorder() {
  Pending("ball::CheckBallCrossedBorder");
}
// The co_return is what makes this body a coroutine. Without it the function would need a Routine
// to return.
Routine ball::AllowLaunchBall() {
  Pending("ball::AllowLaunchBall");
  co_return;
}
void ball::ApplySpeedRule() {
  Pending("ball::ApplySpeedRule");
}
void ball::OnContactWith(GameObject&) {
  Pending("ball::OnContactWith");
}
void ball::StopBall(bool, GameObject*) {
  Pending("ball::StopBall");
}
Routine ball::pullToMesh(GameObject*) {
  Pending("ball::pullToMesh");
  co_return;
}
void ball::PlayHitAnim(Vec3, HitAnimTable&) {
  Pending("ball::PlayHitAnim");
}
void ball::PlayHitAnimCorStart(Vec3, float, HitAnimTable&) {
  Pending("ball::PlayHitAnimCorStart");
}
Routine ball::PlayHitAnimCor(Vec3, float, HitAnimTable&) {
  Pending("ball::PlayHitAnimCor");
  co_return;
}

void bouncer::bounceTo(Vec3) {
  Pending("bouncer::bounceTo");
}
void bouncer::dropDown() {
  Pending("bouncer::dropDown");
}
void bouncer::bounceToCatapult(Vec3) {
  Pending("bouncer::bounceToCatapult");
}
void bouncer::newBall() {
  Pending("bouncer::newBall");
}

void Grid::Update() {}

// Null tells the caller that no bubble was made, so a slot filled from here stays empty.
GameObject* mainscript::createFirstBall(Vec3) {
  Pending("mainscript::createFirstBall");
  return nullptr;
}
// colorsDict keeps whatever it held before the call.
void mainscript::GetColorsInGame() {
  Pending("mainscript::GetColorsInGame");
}
void mainscript::SetColorsForNewBall() {
  Pending("mainscript::SetColorsForNewBall");
}
void mainscript::ChangeBoost() {
  Pending("mainscript::ChangeBoost");
}
// Finishes on its first run instead of looping frame by frame.
Routine mainscript::CheckColors() {
  Pending("mainscript::CheckColors");
  co_return;
}
Routine mainscript::ShowArrows() {
  Pending("mainscript::ShowArrows");
  co_return;
}

}  // namespace qv
