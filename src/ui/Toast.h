#pragma once
// `Toast`: a message banner. Messages are queued and shown one at a time: the text is laid out to fit the
// strip (LayOutToast), the background grows to it, the banner shows for the message's time and goes 1 s
// later, then the next message comes. The queue belongs to the run, not to a scene, so a message queued just before a scene
// load ("you have played every level") is shown by the next scene's banner.
#include <deque>
#include <string>
#include <utility>

#include "platform/scene.h"

namespace qv {

class Text;

// A banner's message laid out for a strip `stripWidth` wide (canvas units): every line as it stands when it
// fits at `fontSize`, a wider one wrapped at its spaces; a word wider than the strip (a long path) shrinks
// the font, down to `smallestSize`, and what is still too wide breaks after a "/", so no word or folder name
// is cut in two. `width` is the widest line's estimated width, `lines` the line count.
struct ToastLayout {
  std::string text;
  float fontSize = 0;
  float width = 0;
  int lines = 0;
};
ToastLayout LayOutToast(const std::string& message, float fontSize, float smallestSize, float stripWidth);

class Toast : public Component {
 public:
  static constexpr float kFadeSeconds = 1;

  // Queues a message for `time` seconds on screen.
  static void ShowMessage(std::string msg, float time);
  // Messages waiting, not counting the one on screen (tests, a scene that ends).
  static size_t queued() { return queue_.size(); }
  static void ClearQueue() { queue_.clear(); }

  // The text on screen, empty when none is shown.
  std::string shownText() const;

  // When the banner wakes: its children are hidden.
  void Awake() override;
  // Every frame: starts the next message when none is showing.
  void Update() override;
  // When the banner goes with its scene: a message still on screen goes back to the front of the queue, so
  // the next scene's banner shows it.
  void OnDestroy() override;

 private:
  Routine ShowNext(std::string msg, float time);
  void SetChildrenActive(bool active);
  float fontSize_ = 0;    // the message's size as the banner was built, before any message shrank it
  float stripWidth_ = 0;  // the message's rect width: the most a line may take
  bool showing_ = false;
  bool onScreen_ = false;  // the message is still up (not in its closing second)
  std::pair<std::string, float> current_;
  static std::deque<std::pair<std::string, float>> queue_;
};

}  // namespace qv
