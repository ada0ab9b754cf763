#pragma once
// The engine's own word to the player, shown over whatever scene is on screen: a dark banner across the top
// with the message, for some seconds of game time or until it is tapped. It is for what no scene knows
// about, such as saved progress that cannot be read or saved, or another copy of the game on the same
// profile; the game's own pop-ups are the menus'.
//
// The banner lives on the persistent object "Notice" (a canvas drawn after every other), made when the first
// message comes, so scene loads keep it.
#include <string>

#include "platform/scene.h"

namespace qv {

class Text;

class PlayerNotice : public Component {
 public:
  static constexpr float kShownSeconds = 8;
  static constexpr const char* kObjectName = "Notice";

  // Shows the message, in place of one already shown.
  static void Show(Scene& scene, std::string message);
  // The message on screen, or empty when the banner is hidden.
  static std::string Shown(Scene& scene);

  // Every frame while the banner is shown: counts its time down.
  void Update() override;

 private:
  static PlayerNotice& Make(Scene& scene);
  void Hide();

  Ref<GameObject> banner_;
  Ref<Text> text_;
  double hideAt_ = 0;
};

}  // namespace qv
