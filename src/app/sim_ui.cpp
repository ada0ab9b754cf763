/*
 * Answers by-name questions about the UI by walking the scene afresh on each call and keeping no
 * state. Buttons pass Pressable first and NamesObject second, so a hidden button never shadows a
 * usable one of the same name.
 */
#include "app/sim_ui.h"

#include "platform/ui.h"
#include "ui/MenuAnimator.h"

namespace qv::app {

bool NamesObject(const GameObject& object, std::string_view name) {
  if (object.name == name) return true;
  std::string path = object.Path();
  if (path == name) return true;
  // The strict size test keeps the index of the preceding character in range. "MenuPlay/Play"
  // matches "Canvas/MenuPlay/Play" because path[6] is '/', while "Play" does not match
  // "Canvas/MenuPlay", where a 'u' precedes it.
  return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
         path[path.size() - name.size() - 1] == '/';
}

namespace {
bool Pressable(const Button& button) {
  return button.isActiveAndEnabled() && button.interactable && !button.gameObject().pendingRemoval();
}
}  // namespace

nlohmann::json PressableButtonPaths(const Scene& scene) {
  nlohmann::json paths = nlohmann::json::array();
  for (Button* button : scene.FindObjectsOfType<Button>())
    if (Pressable(*button)) paths.push_back(button->gameObject().Path());
  return paths;
}

Button* FindPressableButton(const Scene& scene, std::string_view name) {
  for (Button* button : scene.FindObjectsOfType<Button>())
    if (Pressable(*button) && NamesObject(button->gameObject(), name)) return button;
  return nullptr;
}

// Looks only at direct children of "Canvas"; without a canvas the array is empty.
nlohmann::json OpenMenuNames(const Scene& scene) {
  nlohmann::json names = nlohmann::json::array();
  if (GameObject* canvas = scene.Find("Canvas"))
    for (GameObject* child : canvas->children())
      if (MenuOpen(*child)) names.push_back(child->name);
  return names;
}

Text* FindActiveText(const Scene& scene, std::string_view name) {
  for (Text* text : scene.FindObjectsOfType<Text>())
    if (text->isActiveAndEnabled() && !text->gameObject().pendingRemoval() &&
        NamesObject(text->gameObject(), name))
      return text;
  return nullptr;
}

}  // namespace qv::app
