/*
 * Draws one node's state and turns the shared pointer into hover, press and tap. UpdateState is
 * called from outside; Update polls every frame, with `pressed_` and `hovered_` carrying the
 * gesture from one frame to the next. Scaling starts from the scale Awake stored, so factors do
 * not pile up.
 */
#include "profile/MapLevel.h"

#include "platform/input.h"
#include "profile/LevelsMap.h"

namespace qv {
namespace {

void ShowChild(const GameObject* holder, const std::string& name, bool shown) {
  if (!holder) return;
  if (GameObject* child = holder->FindChild(name)) child->SetActive(shown);
}

}  // namespace

void MapLevel::UpdateState(int32_t starsCount, bool isLocked) {
  StarsCount = starsCount;
  UpdateStars(starsCount);
  IsLocked = isLocked;
  if (GameObject* lock = Lock.get()) lock->SetActive(isLocked);
}

// With n = 2, Star1, Star2 and SolidStars2 show. `StarsCount` is left alone, so another count can
// be displayed without changing it.
void MapLevel::UpdateStars(int32_t n) {
  const GameObject* separated = StarsHoster.get();
  ShowChild(separated, "Star1", n > 0);
  ShowChild(separated, "Star2", n > 1);
  ShowChild(separated, "Star3", n > 2);
  const GameObject* solid = SolidStarsHoster.get();
  for (int digit = 0; digit <= 3; ++digit) ShowChild(solid, "SolidStars" + std::to_string(digit), n == digit);
}

void MapLevel::UpdateStarsType(StarsType type) {
  if (GameObject* separated = StarsHoster.get()) separated->SetActive(type == StarsType::Separated);
  if (GameObject* solid = SolidStarsHoster.get()) solid->SetActive(type == StarsType::Solid);
}

// A radius of 0.55 at scale 2 reaches 1.1 world units; comparing squares spares the root.
bool MapLevel::Covers(Vec2 world) const {
  const float r = radius * gameObject().lossyScale().y;
  return (world - gameObject().position()).SqrLength() <= r * r;
}

void MapLevel::Awake() {
  wakeScale_ = gameObject().localScale();
}

void MapLevel::Update() {
  const Input* input = scene().Service<Input>();
  LevelsMap* map = LevelsMap::Instance.get();
  if (!input || !map || !map->IsClickEnabled) return;
  const LevelsMap::Pointer& pointer = map->PointerThisFrame();
  const bool over = !pointer.overUi && Covers(pointer.world);

  // Checked before the release, so a press ended here as a drag can no longer select the level.
  if (pressed_ && input->PointerHeld() && Distance(input->pointerPosition(), pressAt_) > kTapSlop) EndPress();
  if (input->PointerPressed() && over) {
    pressed_ = true;
    pressAt_ = input->pointerPosition();
    ScaleBy(ClickScale);
  }
  // A quick click may press and release within one frame.
  if (input->PointerReleased() && pressed_) {
    EndPress();
    if (over) LevelsMap::OnLevelTapped(Number);
  } else if (over != hovered_ && !pressed_) {
    if (over)
      ScaleBy(OverScale);
    else
      RestoreScale();
  }
  hovered_ = over;
}

void MapLevel::EndPress() {
  pressed_ = false;
  RestoreScale();
}

// Clearing `pressed_` keeps a press cut short by hiding from becoming a tap once the node is shown
// again.
void MapLevel::OnDisable() {
  pressed_ = hovered_ = false;
  RestoreScale();
}

void MapLevel::ScaleBy(float factor) {
  gameObject().SetLocalScale(wakeScale_ * factor);
  scaled_ = true;
}

void MapLevel::RestoreScale() {
  if (scaled_) gameObject().SetLocalScale(wakeScale_);
}

}  // namespace qv
