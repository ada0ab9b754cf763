#include "ui/MenuFocus.h"

#include <algorithm>
#include <limits>

#include "flow/GamePlay.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "profile/LevelsMap.h"
#include "profile/MapLevel.h"
#include "ui/MenuAnimator.h"

namespace qv {
namespace {

bool Usable(const Button* b) {
  return b && b->interactable && b->isActiveAndEnabled() && b->onClick;
}

bool Under(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// The menu screen shown on top: the last active one in the scene's order (screens are drawn in it).
const GameObject* TopMenu(const Scene& scene) {
  const GameObject* top = nullptr;
  for (MenuAnimator* screen : scene.FindObjectsOfType<MenuAnimator>()) top = &screen->gameObject();
  return top;
}

// Where a button is on the screen (px): its rect's centre, or its object's place for a world button.
Vec2 Place(const Button* b) {
  if (const auto* rect = b->gameObject().GetComponent<RectTransform>()) return rect->ScreenRect().center();
  return b->gameObject().position();
}

float Area(const Button* b) {
  const auto* rect = b->gameObject().GetComponent<RectTransform>();
  return rect ? rect->ScreenRect().width * rect->ScreenRect().height : 0;
}

}  // namespace

std::vector<Button*> MenuFocus::Candidates() const {
  const GameObject* menu = TopMenu(scene());
  const GameObject* hud = scene().Find("HUD");
  std::vector<Button*> out;
  for (Button* b : scene().FindObjectsOfType<Button>()) {
    if (!Usable(b)) continue;
    if (menu ? !Under(&b->gameObject(), menu) : Under(&b->gameObject(), hud)) continue;
    out.push_back(b);
  }
  // Top to bottom, then left to right: the first is where a focus starts.
  std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
    const Vec2 pa = Place(a), pb = Place(b);
    return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
  });
  return out;
}

void MenuFocus::Focus(Button* button) {
  if (Button* old = focused_.get(); old && old != button) old->gameObject().SetLocalScale(scaleBefore_);
  if (button && button != focused_.get()) {
    scaleBefore_ = button->gameObject().localScale();
    button->gameObject().SetLocalScale(scaleBefore_ * kFocusScale);
  }
  focused_ = button ? Ref<Button>(*button) : Ref<Button>();
}

// The nearest button in the direction asked for; the focused one when there is none that way.
Button* MenuFocus::Step(const std::vector<Button*>& buttons, Vec2 direction) const {
  Button* from = focused_.get();
  const Vec2 at = Place(from);
  Button* best = from;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : buttons) {
    if (b == from) continue;
    const Vec2 d = Place(b) - at;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1e-3f) continue;
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    const float score = along + 2 * across;  // straight ahead first
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

void MenuFocus::Update() {
  Input* input = scene().Service<Input>();
  if (!input) return;
  if (!Usable(focused_.get())) Focus(nullptr);
  if (scene().activeSceneName() == "game" && CurrentGameState() == GameState::Playing) return;
  struct Move {
    Key key;
    Vec2 direction;
  };
  const Move moves[] = {{Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
  const bool confirm = input->KeyPressed(Key::Confirm);
  const Move* move = nullptr;
  for (const Move& m : moves)
    if (input->KeyPressed(m.key)) move = &m;
  if (!move && !confirm) return;

  std::vector<Button*> buttons = Candidates();
  if (focused_.get() && std::find(buttons.begin(), buttons.end(), focused_.get()) == buttons.end())
    Focus(nullptr);
  if (confirm && !focused_.get() && !TopMenu(scene())) {
    if (LevelsMap* map = scene().FindObjectOfType<LevelsMap>())
      if (MapLevel* level = map->CharacterLevel.get()) {
        LevelsMap::OnLevelTapped(level->Number);
        return;
      }
  }
  if (buttons.empty()) return;
  // The first press shows the focus on the main action: the biggest button other than a close button (Play,
  // Next, Resume), the upper and left one of equals.
  Button* start = buttons.front();
  float biggest = -1;
  for (Button* b : buttons) {
    if (b->gameObject().name == "Close") continue;
    if (float area = Area(b); area > biggest) {
      biggest = area;
      start = b;
    }
  }
  if (move) {
    Focus(focused_.get() ? Step(buttons, move->direction) : start);
    return;
  }
  if (Button* b = focused_.get()) {
    b->Click();
  } else {
    Focus(start);
  }
}

}  // namespace qv
