/*
 * Builds the bar as ordinary scene objects under one root canvas and finds tapped buttons by
 * comparing positions with their screen rectangles. Show fills controls_ with a choice and an
 * object for each button, and Tapped and Mark both walk that list. Its pointers lead into the tree
 * under root_, so both methods first ask whether root_ is still alive. Tapped changes nothing
 * itself: the caller acts on the choice and passes the resulting speed and pause state to Mark.
 */
#include "runtime/replay_bar.h"

#include "platform/i18n.h"
#include "platform/ui.h"

namespace qv::runtime {
namespace {

constexpr int kDrawnOverTheGame = 1 << 19;  // over every scene's canvases, under the notice banner
constexpr float kBarHeight = 150;
constexpr Color kBarColour{0.08f, 0.1f, 0.16f, 0.85f};
constexpr Color kIdle{0.27f, 0.35f, 0.55f, 1};
constexpr Color kChosen{0.95f, 0.6f, 0.1f, 1};

const char* kObjectName = "ReplayBar";

// Mark later finds this object by the name "Label" to change its words, so the name must stay the
// same in both places.
Text& Caption(Scene& scene, GameObject& parent, const std::string& text, float size) {
  GameObject& label = scene.CreateObject("Label", &parent);
  RectTransform::Of(label).Stretch();
  auto& caption = label.AddComponent<Text>(text);
  caption.fontSize = size;
  caption.bold = true;
  caption.color = Color::White();
  caption.alignment = TextAnchor::MiddleCenter;
  caption.raycastTarget = false;
  return caption;
}

}  // namespace

void ReplayBar::Show(Scene& scene) {
  // A second Show replaces the bar instead of stacking another one, and no old button pointers
  // stay in controls_.
  Hide();
  scene_ = &scene;
  GameObject& root = scene.CreateObject(kObjectName);
  root.AddComponent<Canvas>().sortingOrder = kDrawnOverTheGame;
  scene.DontDestroyOnLoad(root);
  root_ = Ref<GameObject>(root);

  GameObject& strip = scene.CreateObject("Strip", &root);
  RectTransform& rect = RectTransform::Of(strip);
  // The anchors span the parent's full width, so a width delta of 0 adds nothing to it; the pivot
  // at the bottom edge makes the strip grow upwards.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, kBarHeight};
  auto& background = strip.AddComponent<Image>();
  background.color = kBarColour;
  background.raycastTarget = false;

  GameObject& title = RectTransform::CreateElement(scene, strip, "Title", {260, 110}, {-380, 0});
  Caption(scene, title, Tr("Replay"), 46);
  const struct {
    Choice choice;
    const char* name;
    std::string caption;
    float x, width;
  } buttons[] = {{Choice::Speed1, "Speed1", "\u00d71", -150, 140},
                 {Choice::Speed2, "Speed2", "\u00d72", 10, 140},
                 {Choice::Speed4, "Speed4", "\u00d74", 170, 140},
                 {Choice::Pause, "Pause", Tr("Pause"), 380, 220}};
  controls_.clear();
  for (const auto& b : buttons) {
    GameObject& button = RectTransform::CreateElement(scene, strip, b.name, {b.width, 104}, {b.x, 0});
    auto& look = button.AddComponent<Image>();
    look.color = kIdle;
    look.raycastTarget = false;
    Caption(scene, button, b.caption, 48);
    controls_.push_back({b.choice, &button});
  }
  Mark(1, false);
}

void ReplayBar::Hide() {
  if (GameObject* root = root_.get()) scene_->Destroy(*root);
  root_ = {};
  controls_.clear();
}

std::optional<ReplayBar::Choice> ReplayBar::Tapped(const std::vector<InputEvent>& events) const {
  if (!root_.get()) return std::nullopt;
  std::optional<Choice> chosen;
  for (const InputEvent& e : events) {
    // Only a release counts as a tap, wherever the press began. With releases over ×2 and then ×4
    // in one batch, the later one overwrites the first and Speed4 is returned.
    if (e.kind != InputEvent::Up) continue;
    for (const Control& control : controls_)
      if (RectTransform::Of(*control.object).ScreenRect().Contains(e.position)) chosen = control.choice;
  }
  return chosen;
}

void ReplayBar::Mark(int speed, bool paused) {
  if (!root_.get()) return;
  for (const Control& control : controls_) {
    // While paused no speed is lit: Mark(2, true) lights Pause alone, Mark(2, false) lights ×2
    // alone.
    const bool on = control.choice == Choice::Pause
                        ? paused
                        : !paused && ((control.choice == Choice::Speed1 && speed == 1) ||
                                      (control.choice == Choice::Speed2 && speed == 2) ||
                                      (control.choice == Choice::Speed4 && speed == 4));
    control.object->GetComponent<Image>()->color = on ? kChosen : kIdle;
    if (control.choice == Choice::Pause)
      if (GameObject* label = control.object->FindChild("Label"))
        label->GetComponent<Text>()->text = paused ? Tr("Play") : Tr("Pause");
  }
}

}  // namespace qv::runtime
