// The creatures of the game scene: the combo spiders' template and layer, and the butterflies.
#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/Bug.h"
#include "flow/butterfly.h"
#include "flow/creatorButterFly.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/game_scene_parts.h"

namespace qv::scenes {
namespace {

// Spiders are met only by falling bubbles: the shot flies through the perches' row and field bubbles never
// come down there.
constexpr int kSpiderLayer = 12;
constexpr float kSpiderRadius = 0.38f;
constexpr float kButterflyRadius = 0.25f;

GameObject& MakeSpider(Scene& scene) {
  GameObject& o = scene.CreateObject("Spider");
  o.layer = kSpiderLayer;
  auto& sprite = o.AddComponent<SpriteRenderer>("spider");
  sprite.sortingOrder = 3;
  auto& body = o.AddComponent<CircleCollider>(kSpiderRadius);
  body.SetTrigger(true);
  body.SetBounciness(0.8f);
  body.SetFriction(0);
  o.AddComponent<Bug>().textures = {"spider", "spider_1", "spider_2"};
  return o;
}

GameObject& MakeButterfly(Scene& scene) {
  GameObject& o = scene.CreateObject("butterfly");
  auto& sprite = o.AddComponent<SpriteRenderer>("butterfly_a");
  sprite.sortingOrder = 40;
  o.AddComponent<CircleCollider>(kButterflyRadius).SetTrigger(true);
  o.AddComponent<butterfly>().frames = {"butterfly_a", "butterfly_b"};
  return o;
}

void SetUpSpiderLayer(Scene& scene) {
  PhysicsWorld* physics = scene.Service<PhysicsWorld>();
  if (!physics) return;
  physics->SetLayerName(kSpiderLayer, "Spider");
  for (int layer : {kPoppedLayer, kBorderLayer, kBallLayer, kMeshLayer, kRoundedBorderLayer, kLauncherLayer,
                    kSpiderLayer})
    physics->SetLayerCollision(kSpiderLayer, layer, false);
}

}  // namespace

void SetUpCreatures(Scene& scene, GameObject& creator) {
  SetUpSpiderLayer(scene);
  if (auto* builder = creator.GetComponent<creatorBall>()) builder->bug_hd = builder->bug_ld = MakeSpider;
  creator.AddComponent<creatorButterFly>().butterFly_hd = MakeButterfly;
}

}  // namespace qv::scenes
