/*
 * Fills a BoostShop component with the boosts' data and hands it a function that builds its
 * widgets later. That function creates the title, description and price empty and stores pointers
 * to them in the component, so the widgets can be filled without searching for them again.
 */
#include "scenes/boost_shop_screen.h"

#include <string>

#include "boosts/BoostShop.h"
#include "platform/i18n.h"
#include "platform/ui.h"
#include "scenes/game_scene.h"
#include "scenes/game_scene_parts.h"
#include "scenes/menu_widgets.h"

namespace qv::scenes {
namespace {

void MakeParts(BoostShop& shop) {
  Scene& scene = shop.scene();
  GameObject* content = shop.gameObject().FindChild("Content");
  // A screen with no "Content" child gets the parts directly under itself.
  GameObject& parent = content ? *content : shop.gameObject();
  GameObject& icon = UiElement(scene, parent, "Icon", {230, 230}, {0, 230});
  auto& picture = icon.AddComponent<Image>();
  picture.preserveAspect = true;
  shop.icon = &picture;
  shop.title = &PanelText(scene, parent, "BoostTitle", "", 60, {760, 90}, {0, 60});
  Text& description = PanelText(scene, parent, "Description", "", 42, {720, 200}, {0, -90});
  description.bold = false;
  shop.description = &description;
  // The click handler outlives this call, so it holds a Ref and tests it: once the shop is gone, a
  // click does nothing.
  Ref<BoostShop> owner(shop);
  GameObject& buy = ActionButton(scene, parent, "Buy", "button_green", "", {0, -290},
                                 [owner] {
                                   if (BoostShop* s = owner.get()) s->BuyBoost();
                                 },
                                 {460, 150});
  // The button's own label was made with empty text; the caption, gem and price below take its
  // place, left to right at x -105, 65 and 155.
  if (GameObject* label = buy.FindChild("Label")) label->SetActive(false);
  // On one line, shrunk to its room when the language's word is longer (Kaufen, Comprar, Acheter).
  PanelText(scene, buy, "Caption", Tr("Buy"), 52, {200, 150}, {-105, 6}, Color::White()).fitWidth = true;
  UiElement(scene, buy, "GemIcon", {64, 64}, {65, 6}).AddComponent<Image>("icon_gem").preserveAspect = true;
  shop.price = &PanelText(scene, buy, "Price", "", 52, {120, 150}, {155, 6}, Color::White());
}

}  // namespace

void AddBoostShop(Scene& scene, GameObject& screen) {
  auto& shop = screen.AddComponent<BoostShop>();
  // Icons, titles and descriptions are matched by position: five moves, colour bomb, fire ball. A
  // boost added or moved in one list must change in the others too.
  shop.icons = {"icon_boost_five", "icon_boost_color", "icon_boost_fire"};
  shop.titles = {Tr("Five more moves"), Tr("Colour bomb"), Tr("Fire ball")};
  shop.descriptions = {
      Tr("Five extra moves for this level, added at once."),
      Tr("The bubble in the launcher becomes a bomb that blasts every bubble around the place "
         "where it lands."),
      Tr("The bubble in the launcher becomes a fire ball that burns its way through up to nine "
         "bubbles.")};
  const std::vector<int>& prices = GameSettingsFor(scene).boostPrices;
  // Copied, so the shop keeps the prices as they were when the screen was built.
  shop.prices.assign(prices.begin(), prices.end());
  shop.makeParts = MakeParts;
}

}  // namespace qv::scenes
