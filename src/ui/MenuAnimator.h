#pragma once
// `MenuAnimator`, on a menu screen under "Canvas": the screen comes in with a short pop of its contents (they
// grow from 80 % to full size about the screen's centre; the shade behind them is there at once) and goes
// out with a quicker shrink. The end of the show calls the menu controller's `OnFinished`; the end of the
// hide deactivates the screen. While a screen goes out its buttons cannot be pressed, so nothing is paid
// twice.
#include <vector>

#include "platform/scene.h"

namespace qv {

class Button;

class MenuAnimator : public Component {
 public:
  static constexpr float kShowSeconds = 0.25f;
  static constexpr float kHideSeconds = 0.12f;

  // Starts the hide; a screen that is not shown is left as it is.
  void Hide();
  bool closing() const { return phase_ == Phase::Hiding; }
  bool animating() const { return phase_ != Phase::Still; }

  // Once, when the screen is first shown: remembers where its contents sit.
  void Awake() override;
  // Each time the screen is shown: the show begins.
  void OnEnable() override;
  // Every frame while it shows or hides.
  void Update() override;
  // When hidden: the contents are put back at full size.
  void OnDisable() override;

 private:
  enum class Phase { Still, Showing, Hiding };
  struct Placed {
    Ref<GameObject> object;
    Vec2 position, scale;
  };
  void Pose(float amount);  // 0: hidden, 1: fully in
  void Finish();

  Phase phase_ = Phase::Still;
  float elapsed_ = 0;
  std::vector<Placed> contents_;
  std::vector<Ref<Button>> held_;  // the buttons made inert for the hide
};

// Shows a menu screen (its animator plays the show) / hides it through its animator, or at once without one.
void ShowMenu(GameObject& menu);
void HideMenu(GameObject& menu);
// The menu is shown and not on its way out.
bool MenuOpen(const GameObject& menu);

}  // namespace qv
