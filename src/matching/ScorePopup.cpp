/*
 * Start picks the label's place once, and Update then only rises from it and fades. The place is
 * tested against the rectangles of shown popups and praise banners on the same root canvas, each
 * popup counted with the path it has yet to rise, so labels do not run into each other later. Area
 * and Update must use the same easing, or the reserved space would not match the movement.
 */
#include "matching/ScorePopup.h"

#include <algorithm>
#include <cmath>

#include "matching/Perfect.h"
#include "platform/ui.h"

namespace qv {
namespace {

// Strict comparisons, so rectangles that only share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A label of `size` centred at `centre`, with the path it rises over.
Rect Swept(Vec2 centre, Vec2 size, float rise) {
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y + rise};
}

bool Shown(const GameObject& o) {
  return o.activeInHierarchy() && !o.pendingRemoval();
}

// The scene's listed components of a class on active objects, in the order of their objects' creation.
template <class T>
std::vector<T*> InCreationOrder(const Scene& scene) {
  std::vector<T*> out;
  scene.ForEachListed<T>([&](T& c) { out.push_back(&c); });
  // Sorting by creation rank keeps the result independent of the order of the scene's list.
  std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) {
    return a->gameObject().creationRank() < b->gameObject().creationRank();
  });
  return out;
}

}  // namespace

std::optional<Vec2> ScorePopup::ClearPlace(Vec2 want, Vec2 size, float rise, const std::vector<Rect>& taken,
                                           const Rect& screen) {
  // Steps of one label up and down and one to each side, nearest first.
  std::vector<Vec2> steps;
  // Gives 27 places to try, the wanted one included.
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -1; dx <= 1; ++dx) steps.push_back({static_cast<float>(dx), static_cast<float>(dy)});
  std::stable_sort(steps.begin(), steps.end(), [](Vec2 a, Vec2 b) {
    // Up is preferred to down and down to sideways: one step up costs 1, down 1.25, to a side 1.5.
    // The stable sort settles ties in favour of the left.
    const auto cost = [](Vec2 s) { return std::abs(s.y) + 1.5f * std::abs(s.x) + (s.y < 0 ? 0.25f : 0.f); };
    return cost(a) < cost(b);
  });
  const float left = screen.x + size.x / 2, right = screen.xMax() - size.x / 2;
  // The top limit leaves room for the rise, so the label is still on the screen at the end of its
  // life.
  const float bottom = screen.y + size.y / 2, top = screen.yMax() - size.y / 2 - rise;
  for (Vec2 step : steps) {
    Vec2 at{want.x + step.x * size.x, want.y + step.y * size.y};
    // A label wider than the screen is left unclamped, as std::clamp needs its lower bound not
    // above its upper one.
    if (left <= right) at.x = std::clamp(at.x, left, right);
    if (bottom <= top) at.y = std::clamp(at.y, bottom, top);
    const Rect area = Swept(at, size, rise);
    if (std::none_of(taken.begin(), taken.end(), [&](const Rect& r) { return Overlap(area, r); })) return at;
  }
  return std::nullopt;
}

Rect ScorePopup::Area() const {
  const float t = std::clamp(static_cast<float>(scene().time().time - startTime_) / life, 0.f, 1.f);
  const float risen = rise * (1 - (1 - t) * (1 - t));
  // The top edge stays put while the bottom moves up: at half life 67.5 of 90 units are risen, so
  // the area is 80 + 22.5 high.
  return Swept(gameObject().localPosition(), footprint, rise - risen);
}

void ScorePopup::Start() {
  startTime_ = scene().time().time;
  startPosition_ = gameObject().localPosition();
  const Canvas* canvas = RootCanvasOf(gameObject());
  if (!canvas) return;
  const Vec2 size = canvas->canvasSize();
  const Rect screen{-size.x / 2, -size.y / 2, size.x, size.y};
  std::vector<Rect> taken;
  // Holds popups only, so a praise banner blocks places but is never hidden to make room.
  std::vector<ScorePopup*> others;
  for (ScorePopup* other : InCreationOrder<ScorePopup>(scene()))
    if (other != this && Shown(other->gameObject()) && RootCanvasOf(other->gameObject()) == canvas) {
      taken.push_back(other->Area());
      others.push_back(other);
    }
  for (const Perfect* praise : InCreationOrder<Perfect>(scene()))
    if (const auto* rect = praise->gameObject().GetComponent<RectTransform>();
        rect && Shown(praise->gameObject()) && RootCanvasOf(praise->gameObject()) == canvas) {
      const Vec2 c = rect->anchoredPosition(), s = rect->sizeDelta;
      taken.push_back({c.x - s.x / 2, c.y - s.y / 2, s.x, s.y});
    }
  // The second call below passes nothing as taken, so its first place is accepted and the result
  // can be dereferenced unchecked.
  if (std::optional<Vec2> clear = ClearPlace(startPosition_, footprint, rise, taken, screen)) {
    startPosition_ = *clear;
  } else {
    // No clear place: the newest points read, the labels under them give way.
    startPosition_ = *ClearPlace(startPosition_, footprint, rise, {}, screen);
    const Rect mine = Swept(startPosition_, footprint, rise);
    for (ScorePopup* other : others)
      if (Overlap(mine, other->Area())) other->gameObject().SetActive(false);
  }
  gameObject().SetLocalPosition(startPosition_);
}

void ScorePopup::Update() {
  const float t = std::clamp(static_cast<float>(scene().time().time - startTime_) / life, 0.f, 1.f);
  const float eased = 1 - (1 - t) * (1 - t);
  gameObject().SetLocalPosition(startPosition_ + Vec2{0, rise * eased});
  // Full until half life, then linear: 0.5 at t = 0.75, 0 at the end.
  const float alpha = t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f;
  std::vector<Text*> texts;
  gameObject().GetComponentsInChildren(texts);
  for (Text* text : texts) {
    text->color.a = alpha;
    // The outline has an alpha of its own and must fade with the text.
    if (text->outline) text->outline->a = alpha;
  }
}

}  // namespace qv
