#include "scenes/game_scene_scoring.h"

#include <string>
#include <vector>

#include "field/layers.h"
#include "flow/mainscript.h"
#include "matching/BubbleExplosion.h"
#include "matching/FadeAway.h"
#include "matching/Flicker.h"
#include "matching/Perfect.h"
#include "matching/Pot.h"
#include "matching/ScorePopup.h"
#include "matching/WorldAnchor.h"
#include "platform/audio.h"
#include "platform/i18n.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace qv::scenes {
namespace {

constexpr float kPotHeight = 1.1f;       // world units; the picture is 200 x 140
constexpr float kPotCatchHeight = 0.9f;  // the collider covers the pot's mouth and belly
constexpr float kDividerWidth = 0.14f;
constexpr float kDividerHeight = 1.25f;
constexpr float kDividerRise = 0.3f;    // the dividers' caps show above the pots' rims
constexpr Vec2 kLabelOffset{0, -0.2f};  // on the pot's plaque
constexpr Vec2 kSplashSize{0.9f, 0.45f};
constexpr float kSplashLife = 0.6f;
constexpr Vec2 kFlameSize{0.9f, 0.9f};
constexpr float kFlameAbove = 0.55f;  // flames rise behind the pots' rims
const Color kLabelColour = Color::White();
const Color kLabelOutline = Color::Rgb(0x4E2C10);

RectTransform& Rect(GameObject& o, Vec2 size, Vec2 position = {}) {
  RectTransform& r = RectTransform::Of(o);
  r.sizeDelta = size;
  r.SetAnchoredPosition(position);
  return r;
}

WorldAnchor& AnchorTo(GameObject& uiObject, GameObject& target, Vec2 offset, std::optional<Vec2> size) {
  auto& anchor = uiObject.AddComponent<WorldAnchor>();
  anchor.target = &target;
  anchor.offset = offset;
  anchor.worldSize = size;
  return anchor;
}

GameObject& MakeSplash(Scene& scene) {
  GameObject& o = scene.CreateObject("Splash");
  auto& sprite = o.AddComponent<SpriteRenderer>("splash");
  sprite.drawSize = kSplashSize;
  sprite.sortingOrder = 130;
  o.AddComponent<FadeAway>().life = kSplashLife;
  return o;
}

// A divider between two pots (and one at each side wall). It is drawn only: the pots' colliders meet edge to
// edge, so whatever comes down between the walls lands in a pot, and nothing can come to rest (or bounce for
// ever) on a post's cap.
void MakeDivider(Scene& scene, GameObject& group, GameObject& potCanvas, float x, int index) {
  GameObject& post = scene.CreateObject("Divider" + std::to_string(index), &group);
  post.SetLocalPosition({x, kDividerRise});
  GameObject& picture = scene.CreateObject("DividerPicture" + std::to_string(index), &potCanvas);
  picture.AddComponent<Image>("pot_divider");
  AnchorTo(picture, post, {0, 0}, Vec2{kDividerWidth, kDividerHeight});
}

// The pots with their pictures and labels; returns the fire effect (hidden), which flames behind them.
GameObject* BuildPots(Scene& scene, const GameSceneSettings& s) {
  GameObject* potCanvas = scene.Find("CanvasPots");
  if (!potCanvas) return nullptr;
  GameObject& group = scene.CreateObject("PotGroup");
  group.SetPosition({0, s.potsY});
  const int count = static_cast<int>(s.potScores.size());
  const float left = -s.wallInnerX;
  const float width = 2 * s.wallInnerX / static_cast<float>(count);
  GameObject& flames = scene.CreateObject("FireEffect", potCanvas);
  RectTransform::Of(flames).Stretch();
  std::vector<GameObject*> pots;
  for (int i = 0; i < count; ++i) {
    const float x = left + width * (static_cast<float>(i) + 0.5f);
    GameObject& potObject = scene.CreateObject("Pot" + std::to_string(i + 1), &group);
    potObject.SetLocalPosition({x, 0});
    potObject.layer = kPotLayer;
    potObject.AddComponent<BoxCollider>(Vec2{width, kPotCatchHeight});
    auto& pot = potObject.AddComponent<Pot>();
    pot.score = s.potScores[static_cast<size_t>(i)];
    pot.splashPrefab = MakeSplash;
    pots.push_back(&potObject);

    GameObject& flame = scene.CreateObject("Flame" + std::to_string(i + 1), &flames);
    flame.AddComponent<Image>("fire_effect");
    AnchorTo(flame, potObject, {0, kFlameAbove}, kFlameSize);
    flame.AddComponent<Flicker>().phase = 1.3f * static_cast<float>(i);
  }
  flames.SetActive(false);
  for (size_t i = 0; i < pots.size(); ++i) {
    GameObject& picture = scene.CreateObject("PotPicture" + std::to_string(i + 1), potCanvas);
    picture.AddComponent<Image>("pot").preserveAspect = true;
    AnchorTo(picture, *pots[i], {0, 0}, Vec2{width, kPotHeight});
  }
  for (int i = 0; i <= count; ++i)
    MakeDivider(scene, group, *potCanvas, left + width * static_cast<float>(i), i);
  for (size_t i = 0; i < pots.size(); ++i) {
    GameObject& labelObject = scene.CreateObject("PotLabel" + std::to_string(i + 1), potCanvas);
    Rect(labelObject, {220, 80});
    auto& text = labelObject.AddComponent<Text>();
    text.fontSize = 46;
    text.bold = true;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = kLabelColour;
    text.outline = kLabelOutline;
    text.outlineWidth = 3;
    AnchorTo(labelObject, *pots[i], kLabelOffset, std::nullopt);
    pots[i]->GetComponent<Pot>()->label = &text;
  }
  return &flames;
}

void BuildPraise(Scene& scene, GameObject& scoreCanvas, mainscript& controller) {
  GameObject& praise = scene.CreateObject("Perfect", &scoreCanvas);
  Rect(praise, {500, 160}, {0, 260});
  auto& picture = praise.AddComponent<Image>("praise_good");
  picture.raycastTarget = false;
  auto& perfect = praise.AddComponent<Perfect>();
  perfect.images = {"praise_good", "praise_perfect", "praise_wonderful"};
  perfect.words = {Tr("Good!"), Tr("Perfect!"), Tr("Wonderful!")};
  GameObject& word = scene.CreateObject("Word", &praise);
  Rect(word, {330, 90}, {0, 4});  // inside the ribbon's band
  auto& text = word.AddComponent<Text>();
  text.fontSize = 58;
  text.fitWidth = true;  // "Wonderful!" shrinks a little rather than leave its "!" under the ribbon
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color::White();
  text.outline = Color::Rgb(0x2A1A40);
  text.outlineWidth = 3;
  praise.SetActive(false);
  controller.perfect = &praise;
  // The pictures' sizes are read now, not in the frame of the big pop that first shows one.
  if (Renderer* renderer = scene.Service<Renderer>())
    for (const std::string& image : perfect.images) renderer->sprites().NativePixelSize(image);
}

}  // namespace

GameObject& MakeScorePopup(Scene& scene) {
  GameObject& o = scene.CreateObject("PopupScore");
  Rect(o, {260, 90});
  auto& text = o.AddComponent<Text>();
  text.fontSize = 64;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color::Rgb(0xFFF3A0);
  text.outline = Color::Rgb(0x6A2A00);
  text.outlineWidth = 3;
  o.AddComponent<ScorePopup>();
  return o;
}

// The clips of pops, combos and praise are looked up (their files read) when the level is built, not in the
// frame of the first big pop.
void LookUpClips(Scene& scene) {
  Audio* audio = scene.Service<Audio>();
  if (!audio) return;
  for (const char* clip : {"pops", "combo1", "combo2", "combo3", "combo4", "combo5", "combo6", "GoodSound",
                           "PerfectSound", "WonderfulSound", "spark", "hit"})
    audio->Clip(clip);
}

// The pots have a layer of their own, so that a falling bubble held up on its way (see ball_fall.cpp) can be
// let through everything else into the pot below.
void SetUpPotLayers(Scene& scene) {
  PhysicsWorld* physics = scene.Service<PhysicsWorld>();
  if (!physics) return;
  physics->SetLayerName(kPotLayer, "Pot");
  physics->SetLayerName(kSinkingLayer, "Sinking");
  for (int layer = 0; layer < kLayerCount; ++layer)
    physics->SetLayerCollision(kSinkingLayer, layer, layer == kPotLayer);
}

void BuildScoringObjects(Scene& scene, const GameSceneSettings& settings, mainscript& controller) {
  LookUpClips(scene);
  SetUpPotLayers(scene);
  controller.FireEffect = BuildPots(scene, settings);
  if (GameObject* scoreCanvas = scene.Find("CanvasScore")) BuildPraise(scene, *scoreCanvas, controller);
  controller.popupScore = MakeScorePopup;
}

void RegisterScoringResources(Scene& scene) {
  scene.RegisterResource("Particles/BubbleExplosion", BubbleExplosion::Make);
}

}  // namespace qv::scenes
