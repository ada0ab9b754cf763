#include "scenes/menu_widgets.h"

#include <algorithm>

#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "ui/AnimationManager.h"
#include "ui/MenuAnimator.h"

namespace qv::scenes {

namespace {
// The shade is a picture, not a solid rect: pictures fade by their tint on every renderer.
// The shade behind a menu, a flat colour: drawn as a solid rect, since a picture stretched over the screen
// would be rasterised at the screen's full pixel size for nothing (a tenth of a second at a phone's pixel ratio).
constexpr Color kDim = Color::Rgb(0x0B0C24, 0.55f);
}  // namespace

Text& PanelText(Scene& scene, GameObject& parent, const std::string& name, std::string content, float size,
                Vec2 box, Vec2 position, Color color) {
  return HudText(scene, parent, name, std::move(content), size, box, position, color);
}

GameObject& MenuScreen(Scene& scene, GameObject& canvas, const std::string& name) {
  GameObject& screen = scene.CreateObject(name, &canvas);
  RectTransform::Of(screen).Stretch();
  screen.AddComponent<Image>().color = kDim;
  screen.AddComponent<AnimationManager>();
  screen.AddComponent<MenuAnimator>();
  screen.SetActive(false);
  return screen;
}

void PanelBackground(Scene& scene, GameObject& screen, const std::string& title, bool small, Vec2 at) {
  const Vec2 size = small ? Vec2{700, 420} : Vec2{900, 1000};
  UiElement(scene, screen, "Panel", size, at).AddComponent<Image>(small ? "panel_small" : "panel");
  // The big panel has a band for its title; the small one is plain, so its title is in ink.
  // Titles and captions stay on one line, shrunk to fit in the languages with longer words.
  if (!title.empty())
    PanelText(scene, screen, "Title", title, small ? 56 : 60, {size.x - 120, 100},
              {at.x, at.y + size.y / 2 - (small ? 100.f : 75.f)}, small ? kMenuInk : Color::White())
        .fitWidth = true;
}

GameObject& ActionButton(Scene& scene, GameObject& parent, const std::string& name, const char* art,
                         const std::string& caption, Vec2 position, std::function<void()> onClick,
                         Vec2 size) {
  GameObject& o = UiElement(scene, parent, name, size, position);
  o.AddComponent<Image>(art);
  o.AddComponent<Button>().onClick = std::move(onClick);
  // The caption keeps clear of the rounded ends: 20 units each side, less on a small button, where a longer
  // word (Bewerten, Compartir) would otherwise shrink to a size hard to read.
  const float margin = std::min(40.f, size.x * 0.12f);
  PanelText(scene, o, "Label", caption, size.y * 0.38f, {size.x - margin, size.y}, {0, 6}, Color::White())
      .fitWidth = true;
  return o;
}

GameObject& IconButton(Scene& scene, GameObject& parent, const std::string& name, const char* icon,
                       Vec2 position, std::function<void()> onClick, float size) {
  GameObject& o = UiElement(scene, parent, name, {size, size}, position);
  o.AddComponent<Image>("button_round");
  o.AddComponent<Button>().onClick = std::move(onClick);
  UiElement(scene, o, "Icon", {size * 0.55f, size * 0.55f}, {0, 4}).AddComponent<Image>(icon).preserveAspect =
      true;
  return o;
}

std::function<void()> Handler(GameObject& screen, MenuHandler handler) {
  // Looked up once, when the button is bound; the closure keeps a Ref and not a pointer, because a
  // press can come after the screen is destroyed.
  Ref<AnimationManager> controller(screen.GetComponent<AnimationManager>());
  return [controller, handler = std::move(handler)] {
    if (AnimationManager* c = controller.get()) handler(*c);
  };
}

// The default position fits the big panel centred on the screen, whose half size is 450 x 500; a
// small panel reaches only 350 x 210 and needs its own.
GameObject& CloseButton(Scene& scene, GameObject& screen, Vec2 position) {
  return IconButton(scene, screen, "Close", "icon_close", position,
                    Handler(screen, [](AnimationManager& c) { c.CloseMenu(); }), 120);
}

}  // namespace qv::scenes
