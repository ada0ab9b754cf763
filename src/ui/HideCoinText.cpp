/*
 * Shows a text for a fixed time on request, and handles the back key itself only while no BackKey
 * exists, so one press is not answered twice.
 */
#include "ui/HideCoinText.h"

#include "platform/input.h"
#include "ui/BackKey.h"

namespace qv {

Ref<HideCoinText> HideCoinText::instance;

void HideCoinText::Awake() {
  instance = this;
}

void HideCoinText::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void HideCoinText::Update() {
  if (BackKey::Instance) return;
  const Input* input = scene().Service<Input>();
  if (input && input->KeyPressed(Key::Escape) && scene().HasScene("menu")) scene().LoadScene("menu");
}

Routine HideCoinText::hideTextCoin() {
  if (GameObject* text = WantToHide.get()) text->SetActive(true);
  co_await Seconds(kShownSeconds);
  // Looked up again because the text may have gone during the wait.
  if (GameObject* text = WantToHide.get()) text->SetActive(false);
}

}  // namespace qv
