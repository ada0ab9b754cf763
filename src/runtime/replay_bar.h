#pragma once
// The strip along the bottom of the screen while a replay plays: "Replay", the speeds x1, x2 and x4, and
// Pause / Play. It takes the player's own taps (the game below sees only the replay's input), so none of its
// pictures is a pointer target for the game's UI, and a tap is tested against its buttons here.
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"

namespace qv::runtime {

class ReplayBar {
 public:
  enum class Choice { Speed1, Speed2, Speed4, Pause };

  // Shows the bar over every canvas (it survives the replay's scene load).
  void Show(Scene& scene);
  void Hide();
  // What the player's taps among these events chose, the last one holding.
  std::optional<Choice> Tapped(const std::vector<InputEvent>& events) const;
  // Marks the speed shown and the Pause button's caption.
  void Mark(int speed, bool paused);

 private:
  struct Control {
    Choice choice;
    GameObject* object = nullptr;
  };
  Scene* scene_ = nullptr;
  Ref<GameObject> root_;
  std::vector<Control> controls_;
};

}  // namespace qv::runtime
