#pragma once
// What `quorvex sim` reads of the UI: the buttons a player could press now and the texts on screen. Objects
// are named by their object name or by their path from the root ("Canvas/MenuPlay/Play"); a trailing part of
// a path ("MenuPlay/Play") names them too.
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/scene.h"

namespace qv {
class Button;
class Text;
}  // namespace qv

namespace qv::app {

// The object's name, its whole path, or a tail of its path that starts at a '/'.
bool NamesObject(const GameObject& object, std::string_view name);
// The paths of every active, enabled and interactable button, in scene order.
nlohmann::json PressableButtonPaths(const Scene& scene);
// The first active, interactable button so named; null when there is none.
Button* FindPressableButton(const Scene& scene, std::string_view name);
// The names of the menus of "Canvas" that are open, in drawing order (a menu on its way out is not).
nlohmann::json OpenMenuNames(const Scene& scene);
// The first active text so named; null when there is none.
Text* FindActiveText(const Scene& scene, std::string_view name);

}  // namespace qv::app
