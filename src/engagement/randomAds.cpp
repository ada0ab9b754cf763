/*
 * Builds a set of promotion panels stacked at one spot and, on start, hides them and reveals one
 * picked at random a frame later. Build adds the panels in table order, and the start steps
 * address them by child position, so that order ties a drawn number to its promotion.
 */
#include "engagement/randomAds.h"

#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace qv {
namespace {

struct Promotion {
  const char* name;
  const char* picture;
  const char* caption;
};
constexpr Promotion kPromotions[] = {
    {"Promo1", "promo_boosts", TrKey("Stuck? A colour bomb or a fire ball clears the way.")},
    {"Promo2", "promo_map", TrKey("Hundreds of levels wait along the map.")},
    {"Promo3", "promo_lives", TrKey("Lives come back, even while the game is closed.")},
};

}  // namespace

void randomAds::Start() {
  // Looping over a copy keeps the walk valid even if a SetActive call changes the children.
  std::vector<GameObject*> panels = gameObject().children();
  for (GameObject* panel : panels) panel->SetActive(false);
  // The upper bound is excluded; a fourth promotion would need it raised to 5.
  shownPanel = scene().random().Range(1, 4);
  LogDebug("random are: " + std::to_string(shownPanel));
  StartRoutine(ShowDrawn());
}

Routine randomAds::ShowDrawn() {
  co_await NextFrame();
  const std::vector<GameObject*>& panels = gameObject().children();
  // The draw counts from 1, so 3 shows panels[2]; with fewer children than that, nothing is shown.
  if (static_cast<size_t>(shownPanel) <= panels.size())
    panels[static_cast<size_t>(shownPanel) - 1]->SetActive(true);
}

GameObject& randomAds::Build(Scene& scene, GameObject& parent, Vec2 position) {
  GameObject& root = RectTransform::CreateElement(scene, parent, "RandomAds", {760, 260}, position);
  for (const Promotion& promo : kPromotions) {
    GameObject& panel = RectTransform::CreateElement(scene, root, promo.name, {760, 260}, {0, 0});
    panel.AddComponent<Image>("panel_small").raycastTarget = false;
    RectTransform::CreateElement(scene, panel, "Picture", {200, 200}, {-250, 0})
        .AddComponent<Image>(promo.picture)
        .preserveAspect = true;
    auto& text = RectTransform::CreateElement(scene, panel, "Caption", {460, 200}, {100, 0})
                     .AddComponent<Text>(Tr(promo.caption));
    text.fontSize = 38;
    text.bold = true;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::Rgb(0x3B2A58);
  }
  root.AddComponent<randomAds>();
  return root;
}

}  // namespace qv
