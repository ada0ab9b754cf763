// The screens of a level's end: the banners "LevelCleared" and "OutOfMoves", the result screen
// "MenuComplete", the continue offer "MenuPreGameOver", "MenuGameOver", and "LevelError" for a level that
// cannot be played; and the HUD's pause button.
#include <string>

#include "flow/GamePlay.h"
#include "flow/replay_service.h"
#include "platform/i18n.h"
#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/Counter.h"
#include "ui/Offlineleadboard.h"
#include "ui/Toast.h"

namespace qv::scenes {
namespace {

constexpr Color kScoreColour = Color::Rgb(0xE07B00);
constexpr float kReplayToastSeconds = 5;

// Builds a picture and a line of text on a plate 120 units above the canvas centre. Unlike a
// MenuScreen it gets no shade, controller or show animation, so nothing in it can be bound through
// Handler, and it stays hidden until something activates it.
void BuildBanner(Scene& scene, GameObject& canvas, const char* name, const std::string& message,
                 const char* icon) {
  GameObject& banner = scene.CreateObject(name, &canvas);
  RectTransform::Of(banner).Stretch();
  GameObject& plate = UiElement(scene, banner, "Plate", {700, 420}, {0, 120});
  plate.AddComponent<Image>("panel_small");
  UiElement(scene, plate, "Icon", {130, 130}, {0, 80}).AddComponent<Image>(icon).preserveAspect = true;
  PanelText(scene, plate, "Message", message, 72, {640, 120}, {0, -70});
  banner.SetActive(false);
}

// Under a result screen's buttons: the level just played, watched again from its start, or saved as a replay
// file in the player's folder.
void BuildReplayButtons(Scene& scene, GameObject& screen, float y) {
  // The two buttons share the row without touching: 330 wide at x -175 and 175, they span -340 to
  // -10 and 10 to 340, a gap of 20. The service is looked up at the press, so with no replay
  // service or no replay held the press does nothing.
  ActionButton(scene, screen, "WatchAgain", "button_blue", Tr("Watch again"), {-175, y},
               [&scene] {
                 if (auto* replays = scene.Service<ReplayService>(); replays && replays->HasReplay())
                   replays->WatchAgain();
               },
               {330, 84});
  ActionButton(scene, screen, "SaveReplay", "button_blue", Tr("Save replay"), {175, y},
               [&scene] {
                 // SaveReplay hands back the text to show, so the player learns the outcome from
                 // the banner.
                 if (auto* replays = scene.Service<ReplayService>())
                   Toast::ShowMessage(replays->SaveReplay(), kReplayToastSeconds);
               },
               {330, 84});
}

// Stacks heading, stars, score, best score and buttons downward from the screen's centre, all in
// fixed positions inside the 900 x 1000 panel, so a taller row has to push its neighbours by hand.
void BuildMenuComplete(Scene& scene, GameObject& canvas) {
  GameObject& screen = MenuScreen(scene, canvas, "MenuComplete");
  PanelBackground(scene, screen, Tr("Level"));
  PanelText(scene, screen, "Heading", Tr("Level complete!"), 64, {800, 90}, {0, 300});
  // The stars' holder bears the same name as the screen around it, so a lookup by name has to
  // start from the right parent to tell them apart.
  GameObject& stars = UiElement(scene, screen, "MenuComplete", {700, 200}, {0, 150});
  for (int i = 1; i <= 3; ++i) {
    // The middle star stands higher and larger: i = 1 gives (-230, -10) at size 160, i = 2 gives
    // (0, 20) at 190, i = 3 gives (230, -10) at 160.
    const Vec2 at{-230.f + 230.f * static_cast<float>(i - 1), i == 2 ? 20.f : -10.f};
    const float size = i == 2 ? 190.f : 160.f;
    UiElement(scene, stars, "StarSlot" + std::to_string(i), {size, size}, at)
        .AddComponent<Image>("star_empty");
    // Same place and size as its slot, so switching a full star off leaves the empty one showing.
    UiElement(scene, stars, "Star" + std::to_string(i), {size, size}, at).AddComponent<Image>("star_full");
  }
  PanelText(scene, screen, "ScoreCaption", Tr("Score"), 44, {600, 60}, {0, 10});
  PanelText(scene, screen, "ScoresMenuComplete", "0", 96, {700, 110}, {0, -70}, kScoreColour);
  GameObject& best = UiElement(scene, screen, "Leaderboard", {600, 70}, {0, -175});
  PanelText(scene, best, "Caption", Tr("Best"), 40, {200, 70}, {-90, 0});
  GameObject& slot = UiElement(scene, best, "Slot", {300, 70}, {80, 0});
  PanelText(scene, slot, "Score", "", 44, {300, 70}, {0, 0});
  best.AddComponent<Offlineleadboard>().beforeThisPlay = true;
  // Shown in the best score's place only after a win that earned no star.
  PanelText(scene, screen, "StarHint", "", 32, {820, 90}, {0, -185}).gameObject().SetActive(false);
  // The buttons stand in two rows inside the panel's frame: Next with Rate and Share, the replay's under them.
  ActionButton(scene, screen, "Next", "button_green", Tr("Next"), {0, -290},
               Handler(screen, [](AnimationManager& c) { c.Next(); }), {400, 120});
  // Beside Next: rate the game, or share the result screen as a screenshot.
  ActionButton(scene, screen, "Rate", "button_blue", Tr("Rate"), {-318, -290},
               Handler(screen, [](AnimationManager& c) { c.RateClick(); }), {170, 104});
  // Rate and Share mirror each other around Next: Next covers x -200 to 200 and Share 233 to 403,
  // which leaves 33 units between them and stays within the panel's half width of 450.
  ActionButton(scene, screen, "Share", "button_blue", Tr("Share"), {318, -290},
               Handler(screen, [](AnimationManager& c) { c.ShareClick(); }), {170, 104});
  // At 84 high this row spans y -447 to -363, just under Next's lower edge at -350 and above the
  // panel's at -500.
  BuildReplayButtons(scene, screen, -405);
}

// The offer's 12 counts moves, while the 12 on the button stands beside a gem as the price. Both
// are plain text that nothing here computes, so a change to either amount has to be repeated in
// this function.
void BuildMenuPreGameOver(Scene& scene, GameObject& canvas) {
  GameObject& screen = MenuScreen(scene, canvas, "MenuPreGameOver");
  PanelBackground(scene, screen, Tr("Out of moves"));
  PanelText(scene, screen, "Offer", Tr("Keep playing with\n12 more moves?"), 58, {780, 200}, {0, 210});
  UiElement(scene, screen, "MovesIcon", {150, 150}, {0, 20})
      .AddComponent<Image>("icon_moves")
      .preserveAspect = true;
  UiElement(scene, screen, "HeldIcon", {60, 60}, {-80, -130}).AddComponent<Image>("icon_gem").preserveAspect =
      true;
  PanelText(scene, screen, "Gems", "0", 48, {160, 70}, {30, -130}).gameObject().AddComponent<Counter>();
  // Play is also what Map calls on MenuGameOver, so a change to that handler touches both screens.
  GameObject& buy = ActionButton(scene, screen, "Continue", "button_green", "12", {0, -290},
                                 Handler(screen, [](AnimationManager& c) { c.Play(); }));
  // Shifts the price 30 units right of the centre to make room for the gem, which covers x -95 to
  // -25 on the button.
  if (GameObject* label = buy.FindChild("Label")) label->SetLocalPosition({30, 6});
  UiElement(scene, buy, "GemIcon", {70, 70}, {-60, 6}).AddComponent<Image>("icon_gem").preserveAspect = true;
  CloseButton(scene, screen);
}

// Has no close button, unlike the continue offer: the player leaves by Try again, Map or a replay.
// The rows are packed tightly: Try again ends at y -240, Map spans -245 to -355 and the replay row
// starts at -363, so resizing one means moving the others.
void BuildMenuGameOver(Scene& scene, GameObject& canvas) {
  GameObject& screen = MenuScreen(scene, canvas, "MenuGameOver");
  PanelBackground(scene, screen, Tr("Level failed"));
  PanelText(scene, screen, "Message", Tr("You ran out of moves."), 56, {780, 120}, {0, 270});
  UiElement(scene, screen, "Heart", {170, 170}, {-70, 95}).AddComponent<Image>("icon_heart").preserveAspect =
      true;
  PanelText(scene, screen, "Lifes", "", 80, {140, 120}, {90, 95}).gameObject().AddComponent<Counter>();
  // Room for two lines (the longer languages wrap) above Try again.
  PanelText(scene, screen, "RetryCost", Tr("Trying again costs a life."), 40, {780, 96}, {0, -50});
  ActionButton(scene, screen, "Retry", "button_green", Tr("Try again"), {0, -175},
               Handler(screen, [](AnimationManager& c) { c.RetryLevel(); }), {420, 130});
  ActionButton(scene, screen, "Map", "button_blue", Tr("Map"), {0, -300},
               Handler(screen, [](AnimationManager& c) { c.Play(); }), {420, 110});
  BuildReplayButtons(scene, screen, -405);
}

}  // namespace

// Needs only the canvas: each piece is built hidden, so calling this while the level is being set
// up shows nothing.
void BuildLevelEndPanels(Scene& scene, GameObject& canvas) {
  BuildBanner(scene, canvas, "LevelCleared", Tr("Level cleared!"), "star_full");
  BuildBanner(scene, canvas, "OutOfMoves", Tr("Out of moves!"), "icon_moves");
  BuildMenuComplete(scene, canvas);
  BuildMenuPreGameOver(scene, canvas);
  BuildMenuGameOver(scene, canvas);
}

// The message is built empty; the returned screen lets the caller fill its child "Message" with
// the reason and then show it. The Map button is the one way out, as there is no close button.
GameObject& BuildLevelError(Scene& scene, GameObject& canvas) {
  GameObject& screen = MenuScreen(scene, canvas, "LevelError");
  PanelBackground(scene, screen, Tr("Level not ready"), false, {0, 0});
  Text& message = PanelText(scene, screen, "Message", "", 44, {800, 560}, {0, 60});
  message.bold = false;
  // Leaving gives back the life that starting the level took.
  ActionButton(scene, screen, "Back", "button_blue", Tr("Map"), {0, -350},
               Handler(screen, [](AnimationManager& c) {
                 c.PlaySoundButton();
                 c.Quit();
               }));
  return screen;
}

// The settings panel is looked up at each press, not here, so the button may be built before
// "MenuSettings". Without that panel or its controller a press does nothing.
GameObject& BuildPauseButton(Scene& scene, GameObject& parent, Vec2 position) {
  return IconButton(
      scene, parent, "Pause", "icon_pause", position,
      [&scene] {
        // Only a level in play pauses (or, paused, resumes): not its ending.
        const GameState state = CurrentGameState();
        // Both states go to the same ShowSettings call, so the button works as a toggle.
        if (state != GameState::Playing && state != GameState::Pause) return;
        GameObject* settings = CanvasMenu(scene, "MenuSettings");
        if (auto* c = settings ? settings->GetComponent<AnimationManager>() : nullptr)
          c->ShowSettings(*settings);
      },
      110);
}

}  // namespace qv::scenes
