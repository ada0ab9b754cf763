// Scoring of the turn controller: the one way points are paid (with their floating popup) and the combo
// counter whose every write summons or sends away spiders and switches the doubled pots.
#include <string>

#include "field/creatorBall.h"
#include "flow/mainscript.h"
#include "matching/canvas_point.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "ui/SoundBase.h"

namespace qv {
namespace {

constexpr float kPopupLife = 1.f;
constexpr int32_t kDoublingCombo = 6;

// The clip of a combo step (1 to 6) from the sound bank.
void PlayComboStep(int32_t step) {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(ClipAt(bank->combo, step - 1));
}

Text* FirstText(GameObject& root) {
  return root.GetComponentInChildren<Text>(true);
}

}  // namespace

void mainscript::PopupScore(int32_t value, Vec3 pos) {
  Score += value;
  LogDebug("<color=red>Score==</color>" + std::to_string(value));
  if (!popupScore) return;
  Scene& s = scene();
  GameObject* popup = s.Instantiate(popupScore, pos.xy());
  if (!popup) return;
  popup->z = pos.z;
  if (Text* label = FirstText(*popup)) label->text = FormatNumber(value);
  if (GameObject* canvasObject = s.Find("CanvasScore")) {
    popup->SetParent(canvasObject, false);
    // On the canvas the position is in canvas units: the popup is put where its world point shows.
    if (const auto* canvas = canvasObject->GetComponent<Canvas>())
      popup->SetLocalPosition(WorldToCanvasPoint(*canvas, pos.xy()));
  }
  popup->SetLocalScale({1, 1});
  s.Destroy(*popup, kPopupLife);
}

void mainscript::SetComboCount(int32_t value) {
  _ComboCount = value;
  qv::creatorBall* builder = creatorBall.get();
  if (value < 1) {
    DestroyBugs();
    if (GameObject* fire = FireEffect.get()) fire->SetActive(false);
    doubleScore = 1;
  } else if (value < kDoublingCombo) {
    PlayComboStep(value);
    if (builder) builder->CreateBug(lastBall, value);
  } else {
    PlayComboStep(kDoublingCombo);
    if (builder) builder->CreateBug(lastBall, value);
    PlayComboStep(kDoublingCombo);
    if (GameObject* fire = FireEffect.get()) fire->SetActive(true);
    doubleScore = 2;
  }
}

}  // namespace qv
