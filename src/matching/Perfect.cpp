/*
 * Restarts the whole show on each enable: one random index picks the picture, word and sound
 * together, then a scale tween pops the object in and a timer switches it off. The three lists
 * must therefore keep the same order.
 */
#include "matching/Perfect.h"

#include <iterator>

#include "platform/log.h"
#include "platform/ui.h"
#include "ui/SoundBase.h"

namespace qv {
namespace {

constexpr float kPopInFrom = 0.6f;
constexpr float kPopInTime = 0.25f;

}  // namespace

void Perfect::OnEnable() {
  Scene& s = scene();
  GameObject& self = gameObject();
  const int i = s.random().Range(0, static_cast<int>(images.size()));
  LogDebug("Ramdom numer ::::::::::::   " + std::to_string(i));
  // With no pictures this check fails and the old picture and word stay, but the pop-in and timer
  // still run.
  if (i >= 0 && static_cast<size_t>(i) < images.size()) {
    if (auto* image = self.GetComponent<Image>()) {
      image->sprite = images[static_cast<size_t>(i)];
      image->SetNativeSize();
    }
    if (GameObject* word = self.FindChild("Word"))
      if (auto* text = word->GetComponent<Text>())
        text->text = static_cast<size_t>(i) < words.size() ? words[static_cast<size_t>(i)] : "";
  }
  if (const SoundBase* bank = SoundBase::Instance.get()) {
    const std::string* clips[] = {&bank->GoodSound, &bank->PerfectSound, &bank->WonderfulSound};
    if (i >= 0 && i < static_cast<int>(std::size(clips))) bank->PlayOneShot(*clips[i]);
  }
  self.SetLocalScale({kPopInFrom, kPopInFrom});
  TweenOptions popIn;
  popIn.time = kPopInTime;
  popIn.ease = Ease::OutBack;
  s.tweens().ScaleTo(self, {1, 1}, popIn);
  // The timer holds a Ref and checks it, because the object may be gone when it fires.
  Ref<GameObject> owner(self);
  Invoke(
      [owner] {
        if (GameObject* o = owner.get()) o->SetActive(false);
      },
      kShownFor);
}

}  // namespace qv
