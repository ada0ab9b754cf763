// The boosts' part of the game scene: the two boost effects as named resources, the electric liana and the
// bonus pick-up templates.
#include "boosts/BonusPickups.h"
#include "boosts/BoostParticles.h"
#include "boosts/bonus.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/game_scene_parts.h"

namespace qv::scenes {
namespace {

constexpr float kPickupRadius = 0.3f;
constexpr int kPickupOrder = 40;
constexpr Vec2 kLianaAt{0.f, 4.35f};  // just under the top bar, across the field
constexpr Vec2 kLianaSize{8.f, 0.9f};

GameObject& MakePickup(Scene& scene, const char* name) {
  GameObject& o = scene.CreateObject(name);
  auto& sprite = o.AddComponent<SpriteRenderer>(name);
  sprite.sortingOrder = kPickupOrder;
  sprite.drawSize = Vec2{0.6f, 0.6f};
  o.AddComponent<CircleCollider>(kPickupRadius).SetTrigger(true);
  o.AddComponent<bonus>();
  return o;
}

}  // namespace

void RegisterBoostResources(Scene& scene) {
  scene.RegisterResource("Particles/Rainbow", BoostParticles::MakeRainbow);
  scene.RegisterResource("Particles/Fireball", BoostParticles::MakeFireball);
}

void BuildBonuses(Scene& scene, mainscript& controller) {
  GameObject& liana = scene.CreateObject("ElectricLiana");
  liana.SetPosition(kLianaAt);
  auto& sprite = liana.AddComponent<SpriteRenderer>("electric_liana");
  sprite.drawSize = kLianaSize;
  sprite.sortingOrder = kPickupOrder;
  liana.SetActive(mainscript::ElectricBoost);
  controller.ElectricLiana = &liana;
  controller.BonusLiana = [](Scene& s) -> GameObject& { return MakePickup(s, "bonus_liana"); };
  controller.BonusScore = [](Scene& s) -> GameObject& { return MakePickup(s, "bonus_score"); };
  scene.CreateObject("BonusPickups").AddComponent<BonusPickups>();
}

}  // namespace qv::scenes
