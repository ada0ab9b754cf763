#include "ui/Toast.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace qv {

std::deque<std::pair<std::string, float>> Toast::queue_;

namespace {

// A text's width on one line, from the average advance of the UI font's bold glyphs (about 0.6 of the size),
// so the banner fits the message without rendering it first.
constexpr float kAdvance = 0.6f;
constexpr float kLineHeight = 1.2f;    // of the font size
constexpr float kSmallestShare = 0.65f;  // the smallest a long line may shrink the message, of its size
constexpr float kPadding = 30;         // the background beyond the text, across and down
constexpr float kBackgroundHeight = 120;  // the strip as built, for one or two lines

size_t Glyphs(std::string_view line) {
  size_t glyphs = 0;
  for (unsigned char c : line) glyphs += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
  return glyphs;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The most glyphs of a run between spaces (a word, a whole path) in any line: what the font must fit.
size_t WidestWord(const std::vector<std::string>& lines) {
  size_t widest = 0;
  for (const std::string& line : lines)
    for (size_t start = 0, end; start <= line.size(); start = end + 1) {
      end = std::min(line.find(' ', start), line.size());
      widest = std::max(widest, Glyphs(std::string_view(line).substr(start, end - start)));
    }
  return widest;
}

// Breaks a line after a "/" into pieces of at most `most` glyphs where the line has one in reach; a run with
// none (one very long name) stays whole rather than being cut.
std::vector<std::string> BreakAfterFolders(const std::string& line, size_t most) {
  std::vector<std::string> pieces;
  std::string rest = line;
  while (Glyphs(rest) > most) {
    size_t cut = 0, glyphs = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
      if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80 && ++glyphs > most) break;
      if (rest[i] == '/') cut = i + 1;
    }
    if (cut == 0) break;
    pieces.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  pieces.push_back(rest);
  return pieces;
}

}  // namespace

ToastLayout LayOutToast(const std::string& message, float fontSize, float smallestSize, float stripWidth) {
  const std::vector<std::string> lines = Lines(message);
  // Only a word (a path) wider than the strip shrinks the message; words wrap at their spaces as they are.
  const size_t word = WidestWord(lines);
  ToastLayout layout;
  layout.fontSize = fontSize;
  if (word > 0 && static_cast<float>(word) * fontSize * kAdvance > stripWidth)
    layout.fontSize = std::max(smallestSize, stripWidth / (static_cast<float>(word) * kAdvance));
  // (a hair of slack, so a word the font was just shrunk to fit is not taken as too wide by rounding)
  const auto most = std::max<size_t>(1, static_cast<size_t>(stripWidth / (layout.fontSize * kAdvance) + 1e-3f));
  size_t widest = 0;
  for (const std::string& line : lines) {
    // A line of words that fit is left to the text's own wrapping at its spaces; a word still too wide
    // breaks after one of its folders.
    const std::vector<std::string> pieces =
        WidestWord({line}) > most ? BreakAfterFolders(line, most) : std::vector<std::string>{line};
    for (const std::string& piece : pieces) {
      layout.text += (layout.lines ? "\n" : "") + piece;
      const size_t glyphs = Glyphs(piece);
      layout.lines += static_cast<int>((glyphs + most - 1) / most > 1 ? (glyphs + most - 1) / most : 1);
      widest = std::max(widest, std::min(glyphs, most));
    }
  }
  layout.width = static_cast<float>(widest) * layout.fontSize * kAdvance;
  return layout;
}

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
    if (fontSize_ <= 0) {
      fontSize_ = text->fontSize;
      stripWidth_ = RectTransform::Of(*message).sizeDelta.x - kPadding;
    }
    const ToastLayout layout = LayOutToast(msg, fontSize_, kSmallestShare * fontSize_, stripWidth_);
    text->text = layout.text;
    text->fontSize = layout.fontSize;
    const float height = static_cast<float>(layout.lines) * layout.fontSize * kLineHeight + kPadding;
    RectTransform::Of(*message).sizeDelta.y = std::max(kBackgroundHeight, height);
    if (GameObject* background = gameObject().FindChild("Background")) {
      Vec2& size = RectTransform::Of(*background).sizeDelta;
      size.x = layout.width + kPadding;
      size.y = std::max(kBackgroundHeight, height);
    }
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
