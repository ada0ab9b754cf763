#include "ui/Toast.h"

#include "platform/ui.h"

namespace qv {

std::deque<std::pair<std::string, float>> Toast::queue_;

namespace {
// The text's width on one line, from the average advance of the UI font's bold glyphs (about 0.6 of the
// size), so the banner fits the message without rendering it first.
float PreferredWidth(const Text& text) {
  size_t glyphs = 0;
  for (unsigned char c : text.text) glyphs += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
  return static_cast<float>(glyphs) * text.fontSize * 0.6f;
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
    if (GameObject* background = gameObject().FindChild("Background"))
      RectTransform::Of(*background).sizeDelta.x = PreferredWidth(*text) + 30;
  }
  SetChildrenActive(true);
  onScreen_ = true;
  co_await Seconds(time);
  onScreen_ = false;
  SetChildrenActive(false);
  co_await Seconds(kFadeSeconds);
  showing_ = false;
}

void Toast::SetChildrenActive(bool active) {
  for (GameObject* child : gameObject().children()) child->SetActive(active);
}

}  // namespace qv
