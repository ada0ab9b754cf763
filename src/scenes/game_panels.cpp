// The panels at the end of a level: the banner "LevelCleared", the notice "OutOfMoves", the result screen
// "MenuComplete", the continue offer "MenuPreGameOver" and "MenuGameOver". Buttons are named by what they do.
#include <functional>
#include <string>

#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "ui/ContinueOffer.h"
#include "ui/LevelCompletePanel.h"
#include "ui/Offlineleadboard.h"
#include "ui/level_end_actions.h"

namespace qv::scenes {
namespace {

constexpr Color kInk = Color::Rgb(0x3B2A58);

// Bold text centred in its box, in the dark ink colour unless the caller passes another. The
// reference returned lets a caller restyle the text afterwards.
Text& PanelText(Scene& scene, GameObject& parent, const std::string& name, std::string content, float size,
                Vec2 box, Vec2 position, Color color = kInk) {
  GameObject& o = UiElement(scene, parent, name, box, position);
  auto& text = o.AddComponent<Text>(std::move(content));
  text.fontSize = size;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = color;
  return text;
}

// A full-screen dim behind a panel, so the level below reads as paused; it also takes the pointer.
GameObject& Screen(Scene& scene, GameObject& canvas, const char* name) {
  GameObject& screen = scene.CreateObject(name, &canvas);
  RectTransform::Of(screen).Stretch();
  // With no picture named, the image is a plain tint, and at an alpha of 0.45 a little over half
  // of the level's brightness still comes through.
  screen.AddComponent<Image>().color = Color{0.05f, 0.05f, 0.15f, 0.45f};
  // Switched off before the contents are added, so a half-built menu never shows; whoever opens
  // the menu activates this one object.
  screen.SetActive(false);
  return screen;
}

// The panel's picture and title. Its contents are children of the menu object itself, laid out around the
// screen's centre where the panel sits, so that they are found by name from the menu.
GameObject& Panel(Scene& scene, GameObject& screen, const std::string& title) {
  UiElement(scene, screen, "Panel", {900, 1000}, {0, 0}).AddComponent<Image>("panel");
  // The panel is 1000 high around the centre, so its top edge is at 500; a title 110 high at 425
  // spans 370 to 480 and stays inside it.
  PanelText(scene, screen, "Title", title, 60, {780, 110}, {0, 425}, Color::White());
  return screen;
}

// The caption is a child named "Label", and callers find it by that name to move or hide it, so a
// rename here would quietly leave their layout unadjusted. The clickable area is the whole 420 by
// 140 picture.
GameObject& ActionButton(Scene& scene, GameObject& parent, const char* name, const char* art,
                         const std::string& caption, Vec2 position, std::function<void()> onClick) {
  GameObject& o = UiElement(scene, parent, name, {420, 140}, position);
  o.AddComponent<Image>(art);
  o.AddComponent<Button>().onClick = std::move(onClick);
  PanelText(scene, o, "Label", caption, 56, {420, 140}, {0, 6}, Color::White());
  return o;
}

// Unlike the menus, a banner has no dim, no button and no script of its own, so it has to be both
// shown and hidden from outside. Its plate is placed 120 above the centre, and the icon and
// message are laid out relative to the plate.
void BuildBanner(Scene& scene, GameObject& canvas, const char* name, const char* message, const char* icon) {
  GameObject& banner = scene.CreateObject(name, &canvas);
  RectTransform::Of(banner).Stretch();
  GameObject& plate = UiElement(scene, banner, "Plate", {700, 420}, {0, 120});
  plate.AddComponent<Image>("panel_small");
  UiElement(scene, plate, "Icon", {130, 130}, {0, 80}).AddComponent<Image>(icon).preserveAspect = true;
  PanelText(scene, plate, "Message", message, 72, {640, 120}, {0, -70});
  banner.SetActive(false);
}

void BuildMenuComplete(Scene& scene, GameObject& canvas) {
  GameObject& screen = Screen(scene, canvas, "MenuComplete");
  GameObject& panel = Panel(scene, screen, "Level");
  screen.AddComponent<LevelCompletePanel>();
  PanelText(scene, panel, "Heading", "Level complete!", 64, {800, 90}, {0, 300});
  // This holder repeats the screen's name, so the path to a star below the canvas is
  // "MenuComplete/MenuComplete/Star1". Code that looks stars up by path depends on both levels.
  GameObject& stars = UiElement(scene, panel, "MenuComplete", {700, 200}, {0, 150});
  for (int i = 1; i <= 3; ++i) {
    // Spreads the stars 230 apart around the centre, with the middle one larger and higher: star 1
    // is at (-230, -10) with size 160, star 2 at (0, 20) with size 190, star 3 at (230, -10) with
    // size 160.
    const Vec2 at{-230.f + 230.f * (i - 1), i == 2 ? 20.f : -10.f};
    const float size = i == 2 ? 190.f : 160.f;
    UiElement(scene, stars, "StarSlot" + std::to_string(i), {size, size}, at)
        .AddComponent<Image>("star_empty");
    // Same place and size as the empty slot just made, so switching a full star off leaves its
    // empty outline in view. All three are left on here, and the number earned has to be applied
    // before the screen is seen.
    UiElement(scene, stars, "Star" + std::to_string(i), {size, size}, at).AddComponent<Image>("star_full");
  }
  PanelText(scene, panel, "ScoreCaption", "Score", 44, {600, 60}, {0, 10});
  PanelText(scene, panel, "ScoresMenuComplete", "0", 96, {700, 110}, {0, -70}, Color::Rgb(0xE07B00));
  GameObject& best = UiElement(scene, panel, "Leaderboard", {600, 70}, {0, -175});
  PanelText(scene, best, "Caption", "Best", 40, {200, 70}, {-90, 0});
  GameObject& slot = UiElement(scene, best, "Slot", {300, 70}, {80, 0});
  PanelText(scene, slot, "Score", "", 44, {300, 70}, {0, 0});
  best.AddComponent<Offlineleadboard>();
  // The handler keeps a pointer to the scene and to nothing on the panel, so the scene is all that
  // must still exist when the button is pressed.
  Scene* s = &scene;
  ActionButton(scene, panel, "Next", "button_green", "Next", {0, -330}, [s] { LeaveAfterWin(*s); });
}

void BuildMenuPreGameOver(Scene& scene, GameObject& canvas) {
  GameObject& screen = Screen(scene, canvas, "MenuPreGameOver");
  GameObject& panel = Panel(scene, screen, "Out of moves");
  // The 12 moves here and the 12 on the button below are plain text. The handler passes only the
  // scene to `ContinueForGems`, so if the terms of the offer change, these strings must be kept in
  // step with them.
  PanelText(scene, panel, "Offer", "Keep playing with\n12 more moves?", 58, {780, 200}, {0, 210});
  UiElement(scene, panel, "MovesIcon", {150, 150}, {0, 20}).AddComponent<Image>("icon_moves").preserveAspect =
      true;
  UiElement(scene, panel, "HeldIcon", {60, 60}, {-80, -130}).AddComponent<Image>("icon_gem").preserveAspect =
      true;
  PanelText(scene, panel, "Gems", "0", 48, {160, 70}, {30, -130});
  Scene* s = &scene;
  GameObject& buy =
      ActionButton(scene, panel, "Continue", "button_green", "12", {0, -290}, [s] { ContinueForGems(*s); });
  // Shifts the price right of the centre to make room for the gem, which is 70 wide at -60 and so
  // covers -95 to -25.
  if (GameObject* label = buy.FindChild("Label")) label->SetLocalPosition({30, 6});
  UiElement(scene, buy, "GemIcon", {70, 70}, {-60, 6}).AddComponent<Image>("icon_gem").preserveAspect = true;
  // Sits on the panel's upper right corner: its right edge is at 390 + 60 = 450, level with the
  // panel's side, and its top at 510 rises 10 above the panel.
  GameObject& close = UiElement(scene, panel, "Close", {120, 120}, {390, 450});
  close.AddComponent<Image>("button_round");
  // Closing the offer counts as an answer: it goes through `TurnDownContinue` instead of just
  // hiding the screen.
  close.AddComponent<Button>().onClick = [s] { TurnDownContinue(*s); };
  UiElement(scene, close, "Cross", {70, 70}, {0, 0}).AddComponent<Image>("icon_close").preserveAspect = true;
  screen.AddComponent<ContinueOffer>();
}

// The panel has no close button, so "Retry" is its single way out, and it leads through
// `LeaveAfterLoss`.
void BuildMenuGameOver(Scene& scene, GameObject& canvas) {
  GameObject& screen = Screen(scene, canvas, "MenuGameOver");
  GameObject& panel = Panel(scene, screen, "Level failed");
  PanelText(scene, panel, "Message", "You ran out of moves.", 56, {780, 120}, {0, 240});
  UiElement(scene, panel, "Heart", {220, 220}, {0, 20}).AddComponent<Image>("icon_heart").preserveAspect =
      true;
  Scene* s = &scene;
  ActionButton(scene, panel, "Retry", "button_blue", "Try again", {0, -300}, [s] { LeaveAfterLoss(*s); });
}

}  // namespace

// All five objects are left inactive, so nothing appears when this returns. Call it once for a
// canvas: a second call would add another set under the same names, and a lookup by name could
// then find the wrong one.
void BuildLevelEndPanels(Scene& scene, GameObject& canvas) {
  BuildBanner(scene, canvas, "LevelCleared", "Level cleared!", "star_full");
  BuildBanner(scene, canvas, "OutOfMoves", "Out of moves!", "icon_moves");
  BuildMenuComplete(scene, canvas);
  BuildMenuPreGameOver(scene, canvas);
  BuildMenuGameOver(scene, canvas);
}

}  // namespace qv::scenes
