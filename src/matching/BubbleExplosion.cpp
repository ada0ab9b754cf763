/*
 * Builds a burst from one ring and eight drop sprites and animates it purely from the time since
 * it started. Start and Update both go through Apply, which recomputes scale, position and colour
 * from that time, so no frame depends on the one before and a slow frame only skips ahead. Make
 * and Apply rely on the child name "Ring": any other child with a sprite is treated as a drop.
 */
#include "matching/BubbleExplosion.h"

#include <algorithm>
#include <string>

#include "platform/render.h"

namespace qv {
namespace {

constexpr float kRingTime = 0.3f;
constexpr float kRingFrom = 0.45f, kRingTo = 1.25f;  // ring scale over its time
constexpr float kDropTime = 0.45f;
constexpr float kDropFrom = 0.15f, kDropTo = 0.8f;  // drop distance from the centre, units
constexpr float kDropSize = 0.16f;
constexpr int kEffectOrder = 120;  // over every bubble of the field

// The clamp holds the end value once a part's own time is over, as the ring ends at 0.3 s but the
// effect lives 0.5 s.
float EaseOut(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return 1 - (1 - t) * (1 - t);
}

// Eight drops lie 45 degrees apart, turned by half a step: 22.5, 67.5, 112.5 and so on.
Vec2 DropDirection(int i) {
  return Rotate({1, 0}, 360.f * static_cast<float>(i) / BubbleExplosion::kDrops + 22.5f);
}

}  // namespace

GameObject& BubbleExplosion::Make(Scene& scene) {
  GameObject& root = scene.CreateObject("BubbleExplosion");
  root.AddComponent<BubbleExplosion>();
  GameObject& ring = scene.CreateObject("Ring", &root);
  auto& ringSprite = ring.AddComponent<SpriteRenderer>("burst");
  ringSprite.drawSize = Vec2{0.8f, 0.8f};
  ringSprite.sortingOrder = kEffectOrder;
  for (int i = 0; i < kDrops; ++i) {
    GameObject& drop = scene.CreateObject("Drop", &root);
    auto& dot = drop.AddComponent<SpriteRenderer>("particle_dot");
    dot.drawSize = Vec2{kDropSize, kDropSize};
    dot.sortingOrder = kEffectOrder + 1;
  }
  return root;
}

Color BubbleExplosion::TintForTag(std::string_view tag) {
  if (tag == "blue") return Color::Rgb(0x2E8CEB);
  if (tag == "green") return Color::Rgb(0x3CB94A);
  if (tag == "red") return Color::Rgb(0xE63B36);
  if (tag == "violet") return Color::Rgb(0x9446D6);
  if (tag == "yellow") return Color::Rgb(0xFFC61F);
  if (tag == "centerball") return Color::Rgb(0xF2B526);
  return Color::White();
}

void BubbleExplosion::Start() {
  startTime_ = scene().time().time;
  // Poses the parts at once, so they do not show as Make left them.
  Apply(0);
  scene().Destroy(gameObject(), lifetime);
}

void BubbleExplosion::Update() {
  Apply(static_cast<float>(scene().time().time - startTime_));
}

void BubbleExplosion::Apply(float t) {
  const std::vector<GameObject*>& parts = gameObject().children();
  int drop = 0;
  for (GameObject* part : parts) {
    auto* sprite = part->GetComponent<SpriteRenderer>();
    if (!sprite) continue;
    if (part->name == "Ring") {
      const float k = EaseOut(t / kRingTime);
      const float s = kRingFrom + (kRingTo - kRingFrom) * k;
      part->SetLocalScale({s, s});
      sprite->color = Color{tint.r, tint.g, tint.b, 1 - k};
    } else {
      // Squaring k keeps drops visible longer than the ring: at k = 0.75 a drop has alpha 0.44,
      // the ring 0.25.
      const float k = EaseOut(t / kDropTime);
      part->SetLocalPosition(DropDirection(drop++) * (kDropFrom + (kDropTo - kDropFrom) * k));
      sprite->color = Color{tint.r, tint.g, tint.b, 1 - k * k};
    }
  }
}

}  // namespace qv
