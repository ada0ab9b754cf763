/*
 * Sorts each body that touches the pot by tag, then by name: an animal goes to the catch, a bubble
 * is removed, its collider turned off, and a splash with sound and points follows. The
 * controller's shared potSounds limits overlapping sounds.
 */
#include "matching/Pot.h"

#include <string>

#include "flow/FreedAnimal.h"
#include "flow/mainscript.h"
#include "platform/i18n.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "shooter/ball.h"
#include "ui/SoundBase.h"

namespace qv {
namespace {

constexpr Vec2 kSplashOffset{-0.35f, 0.9f};
constexpr Vec2 kPopupOffset{0, 1};
constexpr float kSplashLife = 2.f;

}  // namespace

void Pot::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other || other->pendingRemoval() || (collision.collider && !collision.collider->enabled())) return;
  if (other->tag == "centerball") {
    CatchFreedAnimal(*other);
    return;
  }
  // The match is case-sensitive and anywhere in the name, so "Ball" alone is ignored.
  if (other->name.find("ball") == std::string::npos) return;
  if (ball* record = other->GetComponent<ball>()) {
    // Goes through the record because it also resets the controller's newBall2 when setTarget is
    // on.
    record->SplashDestroy();
  } else {
    scene().Destroy(*other);
  }
  if (collision.rigidbody) collision.rigidbody->SetKinematic(true);
  if (collision.collider) collision.collider->SetEnabled(false);
  Splash();
}

void Pot::Splash() {
  Scene& s = scene();
  StartRoutine(CountSplash());
  const mainscript* controller = mainscript::Instance.get();
  if (controller && controller->potSounds <= kMostSplashSounds)
    if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->pops);
  const Vec2 at = gameObject().position();
  if (splashPrefab)
    if (GameObject* splash = s.Instantiate(splashPrefab, at + kSplashOffset))
      if (gameObject().tag != "centerball") s.Destroy(*splash, kSplashLife);
  if (mainscript* c = mainscript::Instance.get())
    c->PopupScore(score * mainscript::doubleScore, Vec3(at + kPopupOffset, gameObject().z));
}

// Keeps one reference across the wait, so the decrement reaches the same controller that was
// incremented, and is skipped if that has gone.
Routine Pot::CountSplash() {
  Ref<mainscript> controller = mainscript::Instance;
  if (controller) ++controller->potSounds;
  co_await Seconds(kSoundWindow);
  if (controller) --controller->potSounds;
}

// Uses the popup's product: score 100 with doubleScore 2 shows 200.
void Pot::Update() {
  if (Text* text = label.get()) text->text = FormatNumber(score * mainscript::doubleScore);
}

}  // namespace qv
