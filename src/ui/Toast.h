#pragma once
// `Toast`: a message banner. Messages are queued and shown one at a time: the text is set, the background
// grows to the text's width + 30 (its longest line's, up to the box the text wraps in) and, upwards from its
// lower edge, to the height of the lines it wraps into, the banner shows for the message's time and goes 1 s later, then the next
// message comes. The queue belongs to the run, not to a scene, so a message queued just before a scene
// load ("you have played every level") is shown by the next scene's banner.
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/scene.h"

namespace qv {

class Text;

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
  void FitBanner(Text& text);
  std::optional<Vec2> messageBox_;  // the message's box as the banner was built
  bool showing_ = false;
  bool onScreen_ = false;  // the message is still up (not in its closing second)
  std::pair<std::string, float> current_;
  static std::deque<std::pair<std::string, float>> queue_;
};

}  // namespace qv
