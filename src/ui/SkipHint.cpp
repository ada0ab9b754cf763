#include "ui/SkipHint.h"

#include "platform/i18n.h"
#include "ui/play_settings.h"

namespace qv {

bool SkipHint::Skippable() const {
  const FastForward* hurry = fastForward_.get();
  return hurry && scene().time().framesPerShownFrame == 1 && PlayHelpOn(scene(), PlayHelp::FastForward) &&
         hurry->InBonus();
}

void SkipHint::Start() {
  if (!text) text = gameObject().GetComponent<Text>();
  fastForward_ = scene().FindObjectOfType<FastForward>();
}

void SkipHint::Update() {
  Text* label = text.get();
  if (!label) return;
  const bool shown = Skippable();
  if (label->enabled() != shown) label->SetEnabled(shown);
  if (shown && label->text.empty()) label->text = Tr("Tap to skip");
}

}  // namespace qv
