/*
 * Each press flips the open flag and slides both buttons to the matching place. Opening activates
 * them before the slide; closing hides them through a delayed call once the slide has had its
 * time.
 */
#include "ui/Setting_ani.h"

#include "engagement/AdController.h"
#include "platform/tween.h"
#include "ui/SoundBase.h"

namespace qv {

void Setting_ani::OnSetrting() {
  // The flag is set before the request, so later presses ask for nothing.
  if (!pressedOnce_) {
    pressedOnce_ = true;
    RequestInterstitial(scene());
  }
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
  open_ = !open_;
  GameObject* buttons[] = {music.get(), Sound.get()};
  const float openX[] = {kMusicOpenX, kSoundOpenX};
  for (int i = 0; i < 2; ++i) {
    GameObject* button = buttons[i];
    // An unassigned or removed button is skipped, and the other still moves.
    if (!button) continue;
    if (open_) {
      button->SetActive(true);
      Slide(*button, openX[i]);
    } else {
      Slide(*button, kClosedX);
    }
  }
  if (!open_) {
    Ref<GameObject> m = music, s = Sound;
    Invoke(
        [m, s, this] {
          // A press during the closing slide sets the flag again, and hiding the buttons now would
          // remove an open menu.
          if (open_) return;  // opened again within the slide
          if (GameObject* o = m.get()) o->SetActive(false);
          if (GameObject* o = s.get()) o->SetActive(false);
        },
        kSlideSeconds);
  }
}

void Setting_ani::Slide(GameObject& button, float x) {
  TweenOptions options;
  options.time = kSlideSeconds;
  options.ease = Ease::Linear;
  options.local = true;
  scene().tweens().MoveXTo(button, x, options);
}

}  // namespace qv
