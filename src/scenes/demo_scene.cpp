/*
 * Builds a small physics playground: a floor and two side walls, a backdrop, and coloured bubbles
 * that fall into the box. BuildDemoScene sets up the camera object first, then the box, the button
 * and an opening batch of bubbles. The button calls the same DropDemoBubbles to add more, which
 * first clears room among the bubbles already there. Bubbles are found again by their "DemoBubble"
 * tag, so no list of them is kept here.
 */
#include "scenes/demo_scene.h"

#include <array>
#include <string>

#include "platform/application.h"
#include "platform/audio_source.h"
#include "platform/i18n.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace qv::scenes {
namespace {

constexpr float kHalfHeight = 7.1f;   // the game camera's orthographic size
constexpr float kWallInnerX = 3.95f;  // inner faces of the side walls
constexpr float kFloorTopY = -5.0f;   // leaves the strip below for the button
constexpr float kWallThickness = 0.4f;
constexpr float kBubbleRadius = 0.3f;
constexpr std::array<const char*, 5> kColours = {"blue", "green", "red", "violet", "yellow"};

// The back key ends the demo (there are no menus to go back to yet).
class DemoBackKey : public Component {
 public:
  // Every frame, after the input has sampled the keys.
  void Update() override {
    // Either service may be absent from the scene; the key then does nothing.
    Input* input = scene().Service<Input>();
    Application* app = scene().Service<Application>();
    if (input && app && input->KeyPressed(Key::Escape)) app->Quit();
  }
};

void AddWall(Scene& scene, const char* name, Vec2 centre, Vec2 size) {
  GameObject& wall = scene.CreateObject(name);
  wall.SetPosition(centre);
  auto& box = wall.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetFriction(0.3f);
  auto& line = wall.AddComponent<LineRenderer>();
  // Drawn as a thick line along the box's long axis.
  bool tall = size.y > size.x;
  // Half the long side only: the left wall, 0.4 by 14.2, gives (0, 7.1), and the line is drawn 0.4
  // wide, so the picture matches the collider.
  Vec2 half = tall ? Vec2(0, size.y / 2) : Vec2(size.x / 2, 0);
  line.points = {centre - half, centre + half};
  line.startWidth = line.endWidth = tall ? size.x : size.y;
  line.color = Color::Rgb(0x1B2A44);
}

void BuildBox(Scene& scene) {
  // Half a thickness outward, 3.95 + 0.2 = 4.15, so that the inner face lies exactly at
  // kWallInnerX.
  float wallCentreX = kWallInnerX + kWallThickness / 2;
  // The floor is 8.7 wide, reaching under both walls to their outer faces so that no gap is left
  // at the corners. Its centre sits half a thickness below kFloorTopY.
  AddWall(scene, "Floor", {0, kFloorTopY - kWallThickness / 2},
          {2 * kWallInnerX + 2 * kWallThickness, kWallThickness});
  AddWall(scene, "LeftWall", {-wallCentreX, 0}, {kWallThickness, 2 * kHalfHeight});
  AddWall(scene, "RightWall", {wallCentreX, 0}, {kWallThickness, 2 * kHalfHeight});
}

void BuildDropButton(Scene& scene) {
  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();

  GameObject& buttonObject = scene.CreateObject("DropMore", &canvasObject);
  auto& rect = RectTransform::Of(buttonObject);
  // Anchor and pivot are both at the bottom centre, so the button stays 60 above the canvas's
  // lower edge whatever the canvas size.
  rect.anchorMin = rect.anchorMax = {0.5f, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {520, 150};
  rect.SetAnchoredPosition({0, 60});
  buttonObject.AddComponent<Image>("button_green");
  auto& button = buttonObject.AddComponent<Button>();
  button.onClick = [&scene] {
    // Looked up at each click. The AudioSource is used without a test, so an object of this name
    // must carry one, as BuildDemoScene arranges.
    if (GameObject* sounds = scene.Find("Main Camera"))
      sounds->GetComponent<AudioSource>()->PlayOneShot("click");
    DropDemoBubbles(scene, 6);
  };

  GameObject& labelObject = scene.CreateObject("Label", &buttonObject);
  RectTransform::Of(labelObject).Stretch();
  auto& label = labelObject.AddComponent<Text>(Tr("Drop more"));
  label.fontSize = 64;
  label.bold = true;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = Color::White();
  label.outline = Color::Rgb(0x1B2A44);
}

}  // namespace

void DropDemoBubbles(Scene& scene, int count) {
  std::vector<GameObject*> bubbles = scene.FindGameObjectsWithTag("DemoBubble");
  // Destroys from the front of the list until the old bubbles left plus the new ones fit the
  // limit: with the limit already reached, a drop of 6 removes 6. Written as sums because the
  // sizes are unsigned and a subtraction would wrap while there is still room. The second test
  // ends the loop when the list runs out.
  for (size_t i = 0; i + kDemoMaxBubbles < bubbles.size() + static_cast<size_t>(count) && i < bubbles.size();
       ++i)
    scene.Destroy(bubbles[i]);
  Random& random = scene.random();
  for (int i = 0; i < count; ++i) {
    const char* colour = kColours[static_cast<size_t>(random.Range(0, static_cast<int>(kColours.size())))];
    GameObject& bubble = scene.CreateObject(std::string("ball_") + colour);
    bubble.tag = "DemoBubble";
    // The centre stays one radius inside the walls, x from -3.65 to 3.65, so no bubble starts
    // inside one. Heights run from 4.5 to 8.6, past the view's top at 7.1, so some fall in from
    // out of sight.
    bubble.SetPosition({random.Range(-kWallInnerX + kBubbleRadius, kWallInnerX - kBubbleRadius),
                        random.Range(4.5f, kHalfHeight + 1.5f)});
    auto& body = bubble.AddComponent<Rigidbody>();
    body.SetVelocity({random.Range(-1.f, 1.f), 0});
    auto& circle = bubble.AddComponent<CircleCollider>();
    circle.SetRadius(kBubbleRadius);
    circle.SetBounciness(0.35f);
    circle.SetFriction(0.2f);
    // The object's name and its sprite's name are the same text, so each entry of kColours needs a
    // matching "ball_" sprite.
    auto& sprite = bubble.AddComponent<SpriteRenderer>(std::string("ball_") + colour);
    sprite.drawSize = Vec2(2 * kBubbleRadius, 2 * kBubbleRadius);
  }
}

void BuildDemoScene(Scene& scene) {
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = kHalfHeight;
  camera.backgroundColor = Color::Rgb(0x314D79);
  cameraObject.AddComponent<DemoBackKey>();
  cameraObject.AddComponent<AudioSource>();  // the demo's effects

  GameObject& backdrop = scene.CreateObject("Background");
  auto& picture = backdrop.AddComponent<SpriteRenderer>("background_game");
  // As tall as the camera's view, 14.2, and about 7.99 wide, keeping the 1080 by 1920 shape.
  picture.drawSize = Vec2(2 * kHalfHeight * 1080.f / 1920.f, 2 * kHalfHeight);
  picture.sortingOrder = -100;

  BuildBox(scene);
  BuildDropButton(scene);
  DropDemoBubbles(scene, 12);
}

}  // namespace qv::scenes
