/*
 * Builds the level editor's whole screen in code and wires it to one LevelEditor component.
 * BuildEditorScene makes that component first, because the panel, field, palette, footer and
 * Suggest builders all write Refs to their labels, pictures or objects into it. Control comes back
 * the other way through On, which turns a button press into a call on the editor. The labels for
 * changing values start empty here, so it is the editor that has to fill them through those Refs.
 */
#include "scenes/editor_scene.h"

#include <string>

#include "editor/LevelEditor.h"
#include "platform/i18n.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/game_scene_parts.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"

namespace qv::scenes {
namespace {

using editor::LevelEditor;

constexpr float kCameraHalfHeight = 7.1f;
constexpr float kCell = 80;       // canvas units between two cells of a row
constexpr float kRowStep = 70;    // and between two rows (the rows of the field interlock)
constexpr float kFieldTop = 560;  // the centre of the first row in view
constexpr Color kInk = Color::White();

// A call of the editor's handler, skipped once it is gone.
std::function<void()> On(LevelEditor& editor, std::function<void(LevelEditor&)> handler) {
  // The closure keeps its own copy of the handler and a Ref in place of the plain reference, which
  // would dangle if a button outlived the editor.
  Ref<LevelEditor> ref(editor);
  return [ref, handler = std::move(handler)] {
    if (LevelEditor* e = ref.get()) handler(*e);
  };
}

// A line of the editor's screen, shrunk to its box in the languages with longer words.
Text& Caption(Scene& scene, GameObject& parent, const std::string& name, std::string text, float size,
              Vec2 box, Vec2 at) {
  Text& caption = PanelText(scene, parent, name, std::move(text), size, box, at, kInk);
  caption.fitWidth = true;
  return caption;
}

// "Caption  [-] value [+]": a number of the panel with its two steps.
Ref<Text> Stepper(Scene& scene, GameObject& panel, LevelEditor& editor, const std::string& name,
                  const std::string& caption, Vec2 at, std::function<void(LevelEditor&, int)> step) {
  // Both buttons share one `step` and differ only in the sign, so the editor receives a change of
  // -1 or +1, not a new value. The value label starts empty and goes back to the caller as a Ref,
  // to be stored in the editor's field for this number.
  GameObject& group = UiElement(scene, panel, name, {330, 130}, at);
  Caption(scene, group, "Caption", caption, 34, {330, 44}, {0, 42});
  ActionButton(scene, group, "Less", "button_blue", "-", {-115, -18},
               On(editor, [step](LevelEditor& e) { step(e, -1); }), {90, 80});
  ActionButton(scene, group, "More", "button_blue", "+", {115, -18},
               On(editor, [step](LevelEditor& e) { step(e, 1); }), {90, 80});
  return Ref<Text>(Caption(scene, group, "Value", "", 40, {140, 80}, {0, -18}));
}

void BuildPanel(Scene& scene, GameObject& canvas, LevelEditor& editor) {
  GameObject& panel = UiElement(scene, canvas, "Panel", {1080, 330}, {0, 795});
  panel.AddComponent<Image>().color = Color{0.1f, 0.12f, 0.22f, 0.8f};
  GameObject& mode = ActionButton(scene, panel, "Mode", "button_green", "", {-250, 110},
                                  On(editor, [](LevelEditor& e) { e.CycleMode(); }), {480, 90});
  // The button is made without a caption, and its "Label" child is kept so that the mode can be
  // written there later. This relies on ActionButton creating that child for an empty caption too.
  editor.modeLabel = Ref<Text>(mode.FindChild("Label")->GetComponent<Text>());
  editor.fileLabel = Ref<Text>(Caption(scene, panel, "File", "", 36, {260, 90}, {235, 110}));
  GameObject& back = ActionButton(scene, panel, "Back", "button_red", Tr("Back"), {455, 110},
                                  [&scene] { scene.LoadScene("menu"); }, {160, 90});
  // The caption keeps clear of the rounded ends (Zurück, Retour ran onto them).
  if (GameObject* label = back.FindChild("Label")) RectTransform::Of(*label).sizeDelta.x = 120;
  editor.movesLabel = Stepper(scene, panel, editor, "Moves", Tr("Moves"), {-365, -20},
                              [](LevelEditor& e, int d) { e.AddMoves(d); });
  editor.coloursLabel = Stepper(scene, panel, editor, "Colours", Tr("Colours"), {0, -20},
                                [](LevelEditor& e, int d) { e.AddColours(d); });
  // The three star thresholds have a row of their own under the panel.
  GameObject& starRow = UiElement(scene, canvas, "StarRow", {1080, 130}, {0, 565});
  // Centred at 565 and 130 high, the row ends at 630, exactly where the panel begins (795 - 165).
  // Moving or resizing one means shifting the other.
  starRow.AddComponent<Image>().color = Color{0.1f, 0.12f, 0.22f, 0.6f};
  // Names and captions count the stars from 1, while starLabels and AddStar take the index from 0:
  // i = 2 builds "Star3" at x = -365 + 730 = 365.
  for (int i = 0; i < 3; ++i)
    editor.starLabels[static_cast<size_t>(i)] =
        Stepper(scene, starRow, editor, "Star" + std::to_string(i + 1),
                TrFormat("{0} star score", {std::to_string(i + 1)}),
                {-365.f + 365.f * static_cast<float>(i), 0}, [i](LevelEditor& e, int d) { e.AddStar(i, d); });
}

void BuildField(Scene& scene, GameObject& canvas, LevelEditor& editor) {
  // The centre lies half the rows' span below the first row, so that row stays at y = 420
  // (kFieldTop - 140) whatever kVisibleRows is, and added rows extend the field downwards. The
  // extra 30 in the height leaves a margin of 13 above the first cells and below the last.
  GameObject& field = UiElement(scene, canvas, "Field", {920, kRowStep * editor::kVisibleRows + 30},
                                {-40, kFieldTop - 140 - kRowStep * (editor::kVisibleRows - 1) / 2});
  field.AddComponent<Image>().color = Color{0.05f, 0.07f, 0.15f, 0.55f};
  // With 11 columns the even rows run from x = -420 to 380 and the odd ones from -380 to 420, so
  // the two kinds together are centred on the field.
  for (int r = 0; r < editor::kVisibleRows; ++r)
    for (int c = 0; c < editor::kColumns; ++c) {
      // The field's odd rows sit half a cell to the right, as the level shows them.
      const float x = -kCell * 5 - 20 + kCell * static_cast<float>(c) + (r % 2 ? kCell / 2 : 0);
      // The cast comes before the division, so an even number of rows keeps its half step: 10 rows
      // would run from 4.5 * 70 = 315 down to -315.
      const float y = kRowStep * (static_cast<float>(editor::kVisibleRows - 1) / 2 - static_cast<float>(r));
      GameObject& cell = UiElement(scene, field, "Cell" + std::to_string(r + 1) + "-" + std::to_string(c + 1),
                                   {kCell - 6, kCell - 6}, {x, y});
      auto& picture = cell.AddComponent<Image>("particle_dot");
      picture.preserveAspect = true;
      // The button is bound to its place in the view, with r counted from the top visible row, so
      // it needs no new handler when the editor scrolls.
      cell.AddComponent<Button>().onClick = On(editor, [r, c](LevelEditor& e) { e.Paint(r, c); });
      editor.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = Ref<Image>(picture);
    }
  // The half-cell shift is fixed to the rows of the view, so the scroll step has to be even to
  // keep odd level rows on shifted cells. A step of 4 does; a step of 3 would swap them.
  ActionButton(scene, canvas, "Up", "button_blue", "\u25B2", {490, 380},
               On(editor, [](LevelEditor& e) { e.Scroll(-4); }), {90, 140});
  ActionButton(scene, canvas, "Down", "button_blue", "\u25BC", {490, -320},
               On(editor, [](LevelEditor& e) { e.Scroll(4); }), {90, 140});
  editor.rowsLabel = Ref<Text>(Caption(scene, canvas, "Rows", "", 30, {400, 40}, {-40, -410}));
}

void BuildPalette(Scene& scene, GameObject& canvas, LevelEditor& editor) {
  GameObject& palette = UiElement(scene, canvas, "Palette", {1080, 120}, {0, -500});
  for (int code = 0; code < editor::kCellCodes; ++code) {
    // Slots of 100 at a step of 108 leave gaps of 8; code 3, for example, lands at -486 + 324 =
    // -162.
    const Vec2 at{-486.f + 108.f * static_cast<float>(code), 0};
    GameObject& slot = UiElement(scene, palette, "Code" + std::to_string(code), {100, 100}, at);
    // The slot's own image is the mark handed to the editor, and it also gives the slot's Button
    // something for the pointer to hit.
    auto& mark = slot.AddComponent<Image>();
    slot.AddComponent<Button>().onClick = On(editor, [code](LevelEditor& e) { e.Choose(code); });
    GameObject& picture = UiElement(scene, slot, "Picture", {80, 80}, {0, 0});
    auto& image = picture.AddComponent<Image>(LevelEditor::SpriteOf(code, 1));
    image.preserveAspect = true;
    // The picture covers most of the slot, so it must let the pointer through to the slot's image
    // and Button beneath.
    image.raycastTarget = false;
    if (code == 0) image.color = Color{0.3f, 0.35f, 0.5f, 0.9f};
    editor.paletteMarks[static_cast<size_t>(code)] = Ref<Image>(mark);
  }
}

void BuildFooter(Scene& scene, GameObject& canvas, LevelEditor& editor) {
  GameObject& findings = UiElement(scene, canvas, "Findings", {1040, 230}, {0, -690});
  findings.AddComponent<Image>().color = Color{0.1f, 0.12f, 0.22f, 0.8f};
  Text& text = Caption(scene, findings, "Text", "", 30, {1000, 210}, {0, 0});
  text.bold = false;
  text.fitWidth = false;  // the findings wrap, one a line
  text.alignment = TextAnchor::UpperLeft;
  editor.findingsLabel = Ref<Text>(text);
  // On copies each handler into its button's closure, so this local table may go away when the
  // function returns.
  const struct {
    const char* name;
    std::string caption;
    std::function<void(LevelEditor&)> handler;
  } buttons[] = {{"New", Tr("New"), [](LevelEditor& e) { e.NewLevel(); }},
                 {"Open", Tr("Open"), [](LevelEditor& e) { e.OpenNext(); }},
                 {"Save", Tr("Save"), [](LevelEditor& e) { e.Save(); }},
                 {"Test", Tr("Test"), [](LevelEditor& e) { e.Test(); }},
                 {"Suggest", Tr("Suggest"), [](LevelEditor& e) { e.Suggest(); }}};
  // The centres run -428, -214, 0, 214, 428, with 10 units between buttons 204 wide. A sixth would
  // be centred at 642, outside the half width of 540, so adding one means new steps and sizes.
  for (size_t i = 0; i < std::size(buttons); ++i) {
    GameObject& button =
        ActionButton(scene, canvas, buttons[i].name, "button_green", buttons[i].caption,
                     {-428.f + 214.f * static_cast<float>(i), -875}, On(editor, buttons[i].handler), {204, 100});
    // Five to a row, the captions keep clear of the buttons' rounded ends ("Suggest" ran onto them).
    if (GameObject* label = button.FindChild("Label")) RectTransform::Of(*label).sizeDelta.x = 160;
  }
}

// The Suggest panel over the findings: what the bot does, its progress, and Use / Cancel. A dim under it
// takes the pointer, so the level is not changed while the bot plays it.
void BuildSuggestPanel(Scene& scene, GameObject& canvas, LevelEditor& editor) {
  GameObject& blocker = UiElement(scene, canvas, "SuggestPanel", {1080, 1920}, {0, 0});
  RectTransform::Of(blocker).Stretch();
  blocker.AddComponent<Image>().color = Color{0, 0, 0, 0.35f};
  // The box spans y = -805 to -475: its bottom edge matches that of the findings (-690 - 115), and
  // its top reaches over part of the palette.
  GameObject& panel = UiElement(scene, blocker, "Box", {1040, 330}, {0, -640});
  panel.AddComponent<Image>().color = Color{0.1f, 0.12f, 0.22f, 0.97f};
  Text& text = Caption(scene, panel, "Text", "", 32, {980, 130}, {0, 85});
  text.bold = false;
  text.fitWidth = false;  // wraps
  editor.suggestLabel = Ref<Text>(text);
  constexpr float kBarWidth = 960;
  GameObject& bar = UiElement(scene, panel, "Bar", {kBarWidth, 36}, {0, -10});
  bar.AddComponent<Image>().color = Color{0.25f, 0.28f, 0.4f, 1};
  GameObject& fill = UiElement(scene, bar, "Fill", {0, 36}, {-kBarWidth / 2, 0});
  // With the pivot on its left edge, placed at the bar's left end, the fill grows to the right
  // only as its width is raised from 0. A width of 480 covers the left half of the bar.
  RectTransform::Of(fill).pivot = {0, 0.5f};
  fill.AddComponent<Image>().color = Color{1, 0.62f, 0.1f, 1};
  editor.suggestFill = Ref<GameObject>(fill);
  // The editor gets the full width from here, so progress can be scaled to the bar without
  // repeating the number.
  editor.suggestFillWidth = kBarWidth;
  editor.suggestUse = Ref<GameObject>(ActionButton(scene, panel, "Use", "button_green", Tr("Use"), {-170, -105},
                                                   On(editor, [](LevelEditor& e) { e.UseSuggestion(); }),
                                                   {300, 90}));
  editor.suggestCancel = Ref<GameObject>(ActionButton(scene, panel, "Cancel", "button_red", Tr("Cancel"),
                                                      {170, -105},
                                                      On(editor, [](LevelEditor& e) { e.CloseSuggestion(); }),
                                                      {300, 90}));
  editor.suggestPanel = Ref<GameObject>(blocker);
  // Starts hidden, so the dim blocks no presses until the panel is activated through suggestPanel.
  blocker.SetActive(false);
}

void BuildEditorScene(Scene& scene) {
  BuildSoundBank(scene);
  BuildMainCamera(scene, kCameraHalfHeight, Color::Rgb(0x2B4C7E));
  // The editor's screen on a canvas of its own, under "Canvas", which holds only the menus every scene has.
  GameObject& screen = scene.CreateObject("EditorCanvas");
  screen.AddComponent<Canvas>().sortingOrder = 5;
  auto& editor = scene.CreateObject("Editor").AddComponent<LevelEditor>();
  BuildPanel(scene, screen, editor);
  BuildField(scene, screen, editor);
  BuildPalette(scene, screen, editor);
  BuildFooter(scene, screen, editor);
  BuildSuggestPanel(scene, screen, editor);
  GameObject& canvas = scene.CreateObject("Canvas");
  // Higher than the editor canvas's 5, so an opened menu is drawn over the whole editor screen,
  // the Suggest panel included.
  canvas.AddComponent<Canvas>().sortingOrder = 10;
  BuildCommonMenus(scene, canvas);
}

}  // namespace

// Has to be called before the scene is loaded by its name.
void RegisterEditorScene(Scene& scene) {
  scene.RegisterScene(kEditorSceneName, BuildEditorScene);
}

}  // namespace qv::scenes
