#include "ui/SkipHint.h"

#include "flow/replay_service.h"
#include "platform/i18n.h"
#include "platform/ui/rect_transform.h"
#include "ui/play_settings.h"

namespace qv {

namespace {

// Over the launcher during the bonus; above the result screen's panel while its stars are to come.
constexpr Vec2 kOverTheLauncher{0, -150};
constexpr Vec2 kOverTheResult{0, 585};

}  // namespace

bool SkipHint::Skippable() const {
  const FastForward* hurry = fastForward_.get();
  // During a replay a tap reaches only the replay's strip: there is nothing to skip by tapping.
  const ReplayService* replays = scene().Service<ReplayService>();
  if (replays && replays->Playing()) return false;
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
  if (!shown) return;
  if (label->text.empty()) label->text = Tr("Tap to skip");
  const FastForward* hurry = fastForward_.get();
  const Vec2 place = hurry && hurry->InResultStars() ? kOverTheResult : kOverTheLauncher;
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition(place);
}

}  // namespace qv
