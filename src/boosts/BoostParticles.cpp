#include "boosts/BoostParticles.h"

#include <array>
#include <cmath>

#include "platform/render.h"
#include "shooter/ball.h"

namespace qv {
namespace {

constexpr int kOrder = 30;  // over the bubble it decorates
constexpr float kSparkSize = 0.13f;
constexpr float kRainbowRadius = 0.4f;
constexpr float kRainbowTurn = 120.f;  // degrees a second
constexpr float kEmberRise = 0.55f;    // units an ember climbs in its life
constexpr float kEmberLife = 0.6f;     // seconds
constexpr float kEmberSpread = 0.28f;

constexpr std::array<uint32_t, 5> kRainbow = {0x2E8CEB, 0x3CB94A, 0xE63B36, 0x9446D6, 0xFFC61F};
constexpr std::array<uint32_t, 3> kFire = {0xFFD21F, 0xFF8A1F, 0xE63B36};

GameObject& MakeEffect(Scene& scene, const char* name, BoostParticles::Style style) {
  GameObject& root = scene.CreateObject(name);
  root.AddComponent<BoostParticles>().style = style;
  for (int i = 0; i < BoostParticles::kSparks; ++i) {
    GameObject& spark = scene.CreateObject("Spark", &root);
    auto& dot = spark.AddComponent<SpriteRenderer>("particle_dot");
    dot.drawSize = Vec2{kSparkSize, kSparkSize};
    dot.sortingOrder = kOrder;
  }
  return root;
}

// Each spark's own phase, spread evenly so the effect looks the same every time (no random draws: the
// game's generator stays the game's).
float Phase(int i) {
  return static_cast<float>(i) / BoostParticles::kSparks;
}

}  // namespace

GameObject& BoostParticles::MakeRainbow(Scene& scene) {
  return MakeEffect(scene, "Rainbow", Style::Rainbow);
}

GameObject& BoostParticles::MakeFireball(Scene& scene) {
  return MakeEffect(scene, "Fireball", Style::Fireball);
}

void BoostParticles::Start() {
  startTime_ = scene().time().time;
  Apply(0);
}

void BoostParticles::Update() {
  // The boost is spent once its bubble bursts: the sparks go with the bubble's picture, not a second later
  // with the bubble itself.
  const GameObject* bubble = gameObject().parent();
  if (const ball* record = bubble ? bubble->GetComponent<ball>() : nullptr; record && record->Destroyed()) {
    gameObject().SetActive(false);
    return;
  }
  Apply(static_cast<float>(scene().time().time - startTime_));
}

void BoostParticles::Apply(float t) {
  int i = 0;
  for (GameObject* part : gameObject().children()) {
    auto* sprite = part->GetComponent<SpriteRenderer>();
    if (!sprite) continue;
    const float phase = Phase(i);
    if (style == Style::Rainbow) {
      const float angle = 360.f * phase + kRainbowTurn * t;
      part->SetLocalPosition(Rotate({kRainbowRadius, 0}, angle));
      const float twinkle = 0.65f + 0.35f * std::sin(6.f * t + 12.f * phase);
      sprite->color = Color::Rgb(kRainbow[static_cast<size_t>(i) % kRainbow.size()], twinkle);
    } else {
      const float age = std::fmod(t / kEmberLife + phase, 1.f);  // 0 at birth, 1 when it fades out
      const float side = std::sin(37.f * phase) * kEmberSpread;
      part->SetLocalPosition({side * (1 - 0.5f * age), -0.15f + kEmberRise * age});
      sprite->color = Color::Rgb(kFire[static_cast<size_t>(i) % kFire.size()], 1 - age);
      part->SetLocalScale(Vec2{1.3f - 0.8f * age, 1.3f - 0.8f * age});
    }
    ++i;
  }
}

}  // namespace qv
