#pragma once
// The pieces every menu screen is built from, on the 1080 x 1920 reference canvas: a dimmed full-screen
// screen that carries the menu controller and its show animation, the panel picture with its title, texts,
// wide action buttons and round icon buttons, each bound to a handler of the screen's controller.
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace qv {
class AnimationManager;
class Text;
}  // namespace qv

namespace qv::scenes {

inline constexpr Color kMenuInk = Color::Rgb(0x3B2A58);

// The menu controller's handler a button calls, given the controller (still there when pressed).
using MenuHandler = std::function<void(AnimationManager&)>;

Text& PanelText(Scene& scene, GameObject& parent, const std::string& name, std::string content, float size,
                Vec2 box, Vec2 position, Color color = kMenuInk);
// A hidden menu screen under the canvas: a full-screen dim that takes the pointer, with the menu controller
// and the show animation. Its contents are made as its children, laid out around the screen's centre.
GameObject& MenuScreen(Scene& scene, GameObject& canvas, const std::string& name);
// The panel picture ("panel", 900 x 1000, or "panel_small", 700 x 420 when small) and the title on its band.
void PanelBackground(Scene& scene, GameObject& screen, const std::string& title, bool small = false,
                     Vec2 at = {0, 0});
// A wide button with a caption ("button_green", "button_blue", "button_red").
GameObject& ActionButton(Scene& scene, GameObject& parent, const std::string& name, const char* art,
                         const std::string& caption, Vec2 position, std::function<void()> onClick,
                         Vec2 size = {420, 140});
// A round button with an icon.
GameObject& IconButton(Scene& scene, GameObject& parent, const std::string& name, const char* icon,
                       Vec2 position, std::function<void()> onClick, float size = 130);
// A call of the handler on the controller of the screen, skipped once the screen is gone.
std::function<void()> Handler(GameObject& screen, MenuHandler handler);
// The screen's close button in the panel's top-right corner, bound to CloseMenu.
GameObject& CloseButton(Scene& scene, GameObject& screen, Vec2 position = {390, 450});

}  // namespace qv::scenes
