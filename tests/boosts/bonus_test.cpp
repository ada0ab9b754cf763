// The floating bonus pick-ups: their spawners, their drift across the field, and what a shot that touches
// one does.
#include "boosts/bonus.h"

#include <gtest/gtest.h>

#include "matching/matching_scene.h"

namespace qv {
namespace {

using testing::MatchingScene;

// Builds what a pick-up needs to be touched: a trigger collider, which reports contacts, and the
// bonus component that handles them. The name is what a test later searches the scene for.
GameObject& Pickup(Scene& scene, const char* name) {
  GameObject& o = scene.CreateObject(name);
  o.AddComponent<CircleCollider>(0.3f).SetTrigger(true);
  o.AddComponent<bonus>();
  return o;
}

struct Fixture {
  // Gives the controller its own pick-up builders and a liana that starts switched off.
  // ElectricBoost is static and outlives the scene, so it is reset here and again in the
  // destructor; otherwise one test's boost would leak into the next.
  Fixture() {
    liana = &field.scene.CreateObject("ElectricLiana");
    liana->SetActive(false);
    field.controller->ElectricLiana = liana;
    field.controller->BonusLiana = [](Scene& s) -> GameObject& { return Pickup(s, "bonus_liana"); };
    field.controller->BonusScore = [](Scene& s) -> GameObject& { return Pickup(s, "bonus_score"); };
    mainscript::ElectricBoost = false;
  }
  ~Fixture() { mainscript::ElectricBoost = false; }
  MatchingScene field;
  GameObject* liana = nullptr;
};

TEST(Bonus, ALianaTouchedByAFlyingShotSwitchesTheElectricLianaOnOnce) {
  Fixture f;
  // The Ref turns false when its object is destroyed, which the check after the next frame relies
  // on.
  Ref<GameObject> pickup(f.field.scene.Instantiate(f.field.controller->BonusLiana, {0, 2}));
  ASSERT_TRUE(pickup);
  GameObject& shot = f.field.Bubble("red", {0, -3});
  shot.GetComponent<ball>()->setTarget = true;
  // Calls the contact handler directly, so the shot at -3 need not actually reach the pick-up at
  // 2.
  pickup->GetComponent<bonus>()->OnTriggerEnter(*shot.GetComponent<BoxCollider>());
  EXPECT_TRUE(mainscript::ElectricBoost);
  EXPECT_TRUE(f.liana->activeSelf());
  f.field.Frame();
  EXPECT_FALSE(pickup) << "picked up";

  GameObject& second = *f.field.scene.Instantiate(f.field.controller->BonusLiana, {0, 2});
  second.GetComponent<bonus>()->OnTriggerEnter(*shot.GetComponent<BoxCollider>());
  EXPECT_TRUE(mainscript::ElectricBoost) << "a liana only switches it on";
  f.field.controller->SwitchLianaBoost();
  EXPECT_FALSE(mainscript::ElectricBoost);
  EXPECT_FALSE(f.liana->activeSelf());
}

TEST(Bonus, AScorePickupDriftsFasterAndFasterAndGoesOnceOutOfView) {
  Fixture f;
  f.field.controller->StartRoutine(f.field.controller->startBonusScore());
  GameObject* pickup = nullptr;
  // 1200 frames are 20 s at 60 a second, just over the 19 s within which a pick-up must come.
  for (int i = 0; i < 20 * 60 && !pickup; ++i) {
    f.field.Frame();
    pickup = f.field.scene.Find("bonus_score");
  }
  ASSERT_NE(pickup, nullptr) << "one comes within 19 s";
  Ref<GameObject> watched(pickup);
  f.field.Frame();
  const float y = pickup->position().y;
  EXPECT_GE(y, -2.f);
  EXPECT_LE(y, 4.f);
  EXPECT_EQ(y, std::floor(y)) << "a whole height";
  float lastStep = 0, x = pickup->position().x;
  // It starts at one side or the other, 3 or -3, so steps are compared by size and not by
  // direction.
  EXPECT_EQ(std::abs(x), 3.f);
  for (int i = 0; i < 10; ++i) {  // its first frames: the blend factor grows from 0
    f.field.Frame();
    const float step = std::abs(pickup->position().x - x);
    EXPECT_GE(step, lastStep) << "it speeds up";
    lastStep = step;
    x = pickup->position().x;
  }
  f.field.Frames(20 * 60);
  // Checked through the Ref, because the plain pointer dangles once the pick-up is destroyed.
  EXPECT_FALSE(watched) << "gone once outside -4..4";
}

}  // namespace
}  // namespace qv
