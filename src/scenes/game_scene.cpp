#include "scenes/game_scene.h"

#include <string>
#include <vector>

#include "engagement/ChangePOT_PosInPLAYScr.h"
#include "engagement/engagement_settings.h"
#include "field/ColorBallScript.h"
#include "field/Grid.h"
#include "field/RemainLine.h"
#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/FastForward.h"
#include "flow/GamePlay.h"
#include "flow/SmoothMove.h"
#include "flow/mainscript.h"
#include "platform/audio_source.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "scenes/game_launcher.h"
#include "scenes/game_scene_parts.h"
#include "scenes/game_scene_scoring.h"
#include "scenes/game_sim_probe.h"
#include "scenes/menu_screens.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"
#include "ui/PreTutorial.h"

namespace qv::scenes {
namespace {

constexpr float kBubbleRadius = 0.3f;
constexpr Vec2 kBubbleTrigger{0.5f, 0.5f};
constexpr float kReferenceAspect = 1080.f / 1920.f;

// ---- templates ----

GameObject& MakeBubble(Scene& scene) {
  GameObject& o = scene.CreateObject("ball");
  o.layer = kBallLayer;
  auto& record = o.AddComponent<ball>();
  record.boosts = {"ball_colorbomb", "ball_fire"};
  o.AddComponent<bouncer>();
  auto& colour = o.AddComponent<ColorBallScript>();
  colour.sprites = {"ball_blue",   "ball_green",      "ball_red",   "ball_violet",
                    "ball_yellow", "ball_centerball", "ball_light", "ball_cloud"};
  o.AddComponent<SpriteRenderer>("ball_blue");
  // Solid only in flight and while falling; the trigger box meets resting bubbles and the queries.
  auto& circle = o.AddComponent<CircleCollider>(kBubbleRadius);
  circle.SetBounciness(1);
  circle.SetFriction(0);
  circle.SetEnabled(false);
  auto& box = o.AddComponent<BoxCollider>(kBubbleTrigger);
  box.SetTrigger(true);
  return o;
}

GameObject& MakeCell(Scene& scene) {
  GameObject& o = scene.CreateObject("Mesh");
  o.tag = "Mesh";
  o.layer = kMeshLayer;
  auto& box = o.AddComponent<BoxCollider>(Vec2{1, 1});  // the cell's scale makes it 0.67 x 0.58
  box.SetTrigger(true);
  o.AddComponent<Grid>();
  return o;
}

GameObject& MakeTargetStar(Scene& scene) {
  GameObject& o = scene.CreateObject("TargetStar");
  auto& sprite = o.AddComponent<SpriteRenderer>("target_star");
  sprite.sortingOrder = 20;
  o.AddComponent<SmoothMove>().targetPos = Vec3(HudTargetWorldPosition(scene), 0);
  return o;
}

// ---- layers ----

void SetUpLayers(Scene& scene) {
  PhysicsWorld* physics = scene.Service<PhysicsWorld>();
  if (!physics) return;
  physics->SetLayerName(kBorderLayer, "Border");
  physics->SetLayerName(kBallLayer, "Ball");
  physics->SetLayerName(kMeshLayer, "Mesh");
  physics->SetLayerName(kFallingLayer, "Falling");
  physics->SetLayerName(kRoundedBorderLayer, "RoundedBorder");
  physics->SetLayerName(kLauncherLayer, "Launcher");
  // Resting bubbles and cells never touch anything by contact: only the shot's triggers and the queries see
  // them.
  for (int layer : {kBallLayer, kMeshLayer}) {
    physics->SetLayerCollision(layer, kTopBorderLayer, false);
    physics->SetLayerCollision(layer, kBallLayer, false);
    physics->SetLayerCollision(layer, kMeshLayer, false);
    physics->SetLayerCollision(layer, kBorderLayer, false);
    physics->SetLayerCollision(layer, kFallingLayer, false);
    physics->SetLayerCollision(layer, kRoundedBorderLayer, false);
  }
  // Falling bubbles meet walls, pots and spiders, not each other or the launcher. Nor the top border: a
  // field that scrolls down after a big drop would sweep it through the bubbles just released below it and
  // leave them bouncing on it for ever.
  physics->SetLayerName(kTopBorderLayer, "TopBorder");
  physics->SetLayerCollision(kFallingLayer, kTopBorderLayer, false);
  physics->SetLayerCollision(kFallingLayer, kFallingLayer, false);
  physics->SetLayerCollision(kFallingLayer, kLauncherLayer, false);
  physics->SetLayerCollision(kFallingLayer, kRoundedBorderLayer, false);
  // Launcher bubbles and the shot: walls, the top border and field bubbles, not each other.
  physics->SetLayerCollision(kLauncherLayer, kLauncherLayer, false);
  // The rounded-mode border is found by position only.
  physics->SetLayerCollision(kRoundedBorderLayer, kLauncherLayer, false);
  physics->SetLayerCollision(kRoundedBorderLayer, kRoundedBorderLayer, false);
  physics->SetLayerCollision(kRoundedBorderLayer, kBorderLayer, false);
  physics->SetLayerCollision(kRoundedBorderLayer, 0, false);
}

// ---- world ----

GameObject& MakeWall(Scene& scene, const char* name, float x, const GameSceneSettings& s) {
  GameObject& wall = scene.CreateObject(name);
  wall.layer = kBorderLayer;
  wall.SetPosition({x, 0});
  auto& box = wall.AddComponent<BoxCollider>(Vec2{s.wallThickness, s.wallHeight});
  box.SetBounciness(1);
  box.SetFriction(0);
  return wall;
}

void BuildWorld(Scene& scene, const GameSceneSettings& s) {
  GameObject& background = scene.CreateObject("Background");
  auto& picture = background.AddComponent<SpriteRenderer>("background_game");
  picture.sortingLayer = "Background";
  const float viewHeight = 2 * s.cameraHalfHeight;
  picture.drawSize = Vec2{viewHeight * kReferenceAspect, viewHeight};

  const float wallCentre = s.wallInnerX + s.wallThickness / 2;
  MakeWall(scene, "LeftWall", -wallCentre, s);
  MakeWall(scene, "RightWall", wallCentre, s);

  // Bubbles of a rounded level that grow down into the launcher area meet this strip and burst.
  GameObject& rounded = scene.CreateObject("borderForRoundedLevels");
  rounded.layer = kRoundedBorderLayer;
  rounded.SetPosition({0, s.gameOverBorder});
  auto& strip = rounded.AddComponent<BoxCollider>(Vec2{2 * s.wallInnerX, 0.2f});
  strip.SetTrigger(true);

  GameObject& spiders = scene.CreateObject("Spiders");
  spiders.SetPosition({0, s.spidersY});
  for (int i = 0; i < s.spiderPerches; ++i) {
    GameObject& perch = scene.CreateObject("Perch" + std::to_string(i + 1), &spiders);
    const float t =
        s.spiderPerches > 1 ? static_cast<float>(i) / static_cast<float>(s.spiderPerches - 1) : 0.5f;
    perch.SetLocalPosition({-s.spidersHalfSpread + 2 * s.spidersHalfSpread * t, 0});
    auto& branch = perch.AddComponent<SpriteRenderer>("spider_perch");
    branch.sortingOrder = 1;
  }

  GameObject& music = scene.CreateObject("Music");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = "music_game";
  source.loop = true;
  source.music = true;
  source.playOnAwake = true;
}

// The field container with the builder, the bubble container and the top border.
void BuildField(Scene& scene, const GameSceneSettings& s, mainscript& controller) {
  GameObject& meshes = scene.CreateObject("-Meshes");
  GameObject& creator = scene.CreateObject("Creator", &meshes);
  creator.SetLocalPosition(s.creator);
  auto& builder = creator.AddComponent<creatorBall>();
  builder.ball_hd = builder.ball_ld = MakeBubble;
  builder.thePrefab = MakeCell;
  SetUpCreatures(scene, creator);

  GameObject& bubbles = scene.CreateObject("-Ball", &meshes);
  GameObject& top = scene.CreateObject("TopBorder", &meshes);
  top.SetLocalPosition({0, s.creator.y + s.topBorderAbove});
  auto& beam = top.AddComponent<SpriteRenderer>("top_border");
  beam.sortingOrder = 5;
  top.layer = kTopBorderLayer;
  // Nothing bounces off it: a shot stops at it (Vertical, Animals) or is turned back by the top rule once
  // (Rounded), so its collider only reports the touch.
  top.AddComponent<BoxCollider>(Vec2{11.f, 0.4f}).SetTrigger(true);

  controller.TopBorder = &top;
  controller.Balls = &bubbles;

  // A faint line across the top of the view.
  GameObject& line = scene.CreateObject("RemainLine");
  line.SetPosition({0, s.cameraHalfHeight - 0.45f});
  auto& stroke = line.AddComponent<LineRenderer>();
  stroke.startWidth = stroke.endWidth = 0.03f;
  stroke.color = Color{1, 1, 1, 0.35f};
  line.AddComponent<RemainLine>();
}

// ---- canvases ----

RectTransform& Rect(GameObject& o, Vec2 size, Vec2 position = {}) {
  RectTransform& r = RectTransform::Of(o);
  r.sizeDelta = size;
  r.SetAnchoredPosition(position);
  return r;
}

Text& Label(Scene& scene, GameObject& parent, const char* name, std::string content, float size, Vec2 box,
            Vec2 position) {
  GameObject& o = scene.CreateObject(name, &parent);
  Rect(o, box, position);
  auto& text = o.AddComponent<Text>(std::move(content));
  text.fontSize = size;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color::Rgb(0x3B2A58);
  return text;
}

// The goal panel sits low, over the launcher and the pots, below the lowest row a field shows at its start:
// the field it explains stays in view.
void BuildPreTutorial(Scene& scene, GameObject& canvas) {
  GameObject& panel = scene.CreateObject("PreTutorial", &canvas);
  Rect(panel, {1000, 500}, {0, -700});
  panel.AddComponent<Image>("panel");
  auto& goal = panel.AddComponent<PreTutorial>();
  goal.pictures = {"target_star", "animal_chick", "ball_centerball"};
  goal.goals = {Tr("Free 6 places in the top row"), Tr("Free every trapped animal"),
                Tr("Free the centre bubble")};

  GameObject& picture = scene.CreateObject("Picture", &panel);
  Rect(picture, {140, 140}, {-370, 10});
  picture.AddComponent<Image>("target_star").preserveAspect = true;
  Text& title = Label(scene, panel, "Title", "", 40, {780, 60}, {0, 213});
  title.color = Color::White();
  Label(scene, panel, "Goal", "", 38, {740, 96}, {90, 112});
  // On a tutorial level, the lesson of the level under the goal.
  Text& tip = Label(scene, panel, "Tip", "", 29, {740, 130}, {90, 4});
  tip.bold = false;

  GameObject& close = scene.CreateObject("Close", &panel);
  Rect(close, {300, 90}, {0, -160});
  close.AddComponent<Image>("button_green");
  auto& button = close.AddComponent<Button>();
  Ref<PreTutorial> owner(goal);
  button.onClick = [owner] {
    if (PreTutorial* p = owner.get()) p->Stop();
  };
  Text& caption = Label(scene, close, "Label", Tr("Play"), 46, {300, 90}, {});
  caption.color = Color::White();
  panel.SetActive(false);
}

void BuildCanvases(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>().sortingOrder = 10;
  // The menus the level flow and the menu controller show and hide by name, in drawing order.
  BuildLevelEndPanels(scene, canvas);
  BuildPreTutorial(scene, canvas);
  BuildLevelError(scene, canvas);
  BuildCommonMenus(scene, canvas);

  GameObject& score = scene.CreateObject("CanvasScore");
  score.AddComponent<Canvas>().sortingOrder = 5;

  GameObject& pots = scene.CreateObject("CanvasPots");
  pots.AddComponent<Canvas>().sortingOrder = 1;
  GameObject& black = scene.CreateObject("Black", &pots);
  RectTransform& band = RectTransform::Of(black);
  band.anchorMin = {0, 0};
  band.anchorMax = {1, 0};
  band.pivot = {0.5f, 0};
  band.sizeDelta = {0, 260};
  black.AddComponent<Image>().color = Color{0.05f, 0.05f, 0.12f, 0.35f};
}

}  // namespace

void BuildGameScene(Scene& scene, const GameSceneSettings& s) {
  SetUpLayers(scene);
  if (auto* renderer = scene.Service<Renderer>())
    renderer->SetSortingLayers({"Background", "Default", "UI layer"});

  GameObject& holderObject = scene.CreateObject("GamePlay");
  holderObject.AddComponent<GamePlay>();
  holderObject.AddComponent<FastForward>();
  BuildSoundBank(scene);

  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.z = -10;
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = s.cameraHalfHeight;
  cameraObject.AddComponent<AudioSource>();
  auto& controller = cameraObject.AddComponent<mainscript>();
  controller.arcadeMode = s.arcadeMode;
  controller.bottomBorder = s.bottomBorder;
  controller.topBorder = s.topBorder;
  controller.leftBorder = s.leftBorder;
  controller.rightBorder = s.rightBorder;
  controller.gameOverBorder = s.gameOverBorder;

  BuildField(scene, s, controller);
  BuildWorld(scene, s);
  BuildLauncher(scene, s, controller);
  BuildCanvases(scene);
  BuildHud(scene, controller);
  BuildScoringObjects(scene, s, controller);
  // Only when asked for: every object the scene holds before the field is built shifts the numbers in the
  // bubbles' names, and an ordinary level should build as it always did.
  if (s.bonusPickups) BuildBonuses(scene, controller);
  auto& connectivity = scene.CreateObject("Connectivity").AddComponent<ChangePOT_PosInPLAYScr>();
  connectivity.pingTarget = LoadEngagementSettings(scene).pingTarget;
  GameObject& probe = scene.CreateObject("SimProbe");
  probe.AddComponent<GameSimProbe>();
}

GameSceneSettings GameSettingsFor(const Scene& scene) {
  const Resources* resources = scene.Service<Resources>();
  if (!resources) return {};
  std::optional<std::filesystem::path> path = resources->FilePath("settings", ".json");
  if (!path) {
    LogWarning((resources->dataDir() / "settings.json").string() +
               ": settings file not found; the built-in game layout is used");
    return {};
  }
  return LoadGameSceneSettings(path->string());
}

void RegisterGameScene(Scene& scene) {
  scene.RegisterResource("Prefabs/TargetStar", MakeTargetStar);
  RegisterScoringResources(scene);
  RegisterBoostResources(scene);
  scene.RegisterScene(kGameSceneName, [](Scene& s) { BuildGameScene(s, GameSettingsFor(s)); });
}

}  // namespace qv::scenes
