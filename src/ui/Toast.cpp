#include "ui/Toast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui.h"

namespace qv {

std::deque<std::pair<std::string, float>> Toast::queue_;

namespace {

constexpr float kAdvance = 0.6f;     // the UI font's average advance of a bold glyph, in sizes
// What a wrapped line holds is counted with a wider advance: lines break at words, and wide glyphs fill a
// line sooner, so the band errs on holding the text.
constexpr float kWrapAdvance = 0.7f;
constexpr float kLineHeight = 1.2f;  // a wrapped line's height, in sizes
constexpr float kSidePadding = 30, kEndPadding = 24;

// The width of each of the message's lines ("\n" breaks them) as if none were wrapped, from the average
// advance, so the banner fits the message without rendering it first.
std::vector<float> LineWidths(const Text& text) {
  std::vector<float> widths(1, 0.f);
  for (unsigned char c : text.text) {
    if (c == '\n')
      widths.push_back(0);
    else if ((c & 0xC0) != 0x80)  // UTF-8 lead bytes
      widths.back() += text.fontSize * kAdvance;
  }
  return widths;
}

}  // namespace

void Toast::ShowMessage(std::string msg, float time) {
  queue_.emplace_back(std::move(msg), time);
}

void Toast::Awake() {
  SetChildrenActive(false);
}

void Toast::Update() {
  if (showing_ || queue_.empty()) return;
  current_ = std::move(queue_.front());
  queue_.pop_front();
  showing_ = true;
  StartRoutine(ShowNext(current_.first, current_.second));
}

void Toast::OnDestroy() {
  if (onScreen_) queue_.push_front(std::move(current_));
}

std::string Toast::shownText() const {
  if (!showing_) return {};
  const GameObject* message = gameObject().FindChild("Message");
  const Text* text = message ? message->GetComponent<Text>() : nullptr;
  return text ? text->text : std::string();
}

Routine Toast::ShowNext(std::string msg, float time) {
  GameObject* message = gameObject().FindChild("Message");
  if (Text* text = message ? message->GetComponent<Text>() : nullptr) {
    text->text = msg;
    FitBanner(*text);
  }
  SetChildrenActive(true);
  onScreen_ = true;
  co_await Seconds(time);
  onScreen_ = false;
  SetChildrenActive(false);
  co_await Seconds(kFadeSeconds);
  showing_ = false;
}

void Toast::FitBanner(Text& text) {
  GameObject* background = gameObject().FindChild("Background");
  if (!background) return;
  RectTransform& box = RectTransform::Of(text.gameObject());
  if (!messageBox_) messageBox_ = box.sizeDelta;  // the box as built: its width is the one the text wraps to
  const float wrapWidth = messageBox_->x;
  float widest = 0;
  int lines = 0;
  for (float width : LineWidths(text)) {
    widest = std::max(widest, width);
    lines += std::max(1, static_cast<int>(std::ceil(width * (kWrapAdvance / kAdvance) / wrapWidth)));
  }
  const float height = std::max(messageBox_->y, static_cast<float>(lines) * text.fontSize * kLineHeight + kEndPadding);
  // Grown upwards from where the band's lower edge was built, so a tall band stays on the screen.
  for (RectTransform* part : {&box, &RectTransform::Of(*background)}) {
    part->pivot.y = 0;
    part->SetAnchoredPosition({part->anchoredPosition().x, -messageBox_->y / 2});
    part->sizeDelta.y = height;
  }
  RectTransform::Of(*background).sizeDelta.x = std::min(widest, wrapWidth) + kSidePadding;
}

void Toast::SetChildrenActive(bool active) {
  for (GameObject* child : gameObject().children()) child->SetActive(active);
}

}  // namespace qv
