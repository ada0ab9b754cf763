#pragma once
// `BoostShop`, on the screen "Canvas"/"BoostShop": shows one boost for sale (its icon, title, description
// and gem price) while the level waits paused, and sells it through the screen's menu controller. The
// screen's parts are made the first time it is shown, so a level that never opens the shop builds exactly
// the objects it always did.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "boosts/BoostType.h"
#include "platform/scene.h"

namespace qv {

class Image;
class Text;

class BoostShop : public Component {
 public:
  // Indexed by boost type.
  std::vector<std::string> icons, titles, descriptions;
  std::vector<int32_t> prices;
  // The UI parts filled for the boost on show.
  Ref<Image> icon;
  Ref<Text> title, description, price;
  BoostType boostType = BoostType::FiveBallsBoost;
  // Makes the parts above (the scene's layout); called once, when the screen is first shown.
  std::function<void(BoostShop&)> makeParts;

  // Shows the shop for a boost: the level pauses, the screen opens and its parts show that boost.
  void SetBoost(BoostType type);
  // The buy button: the screen's controller buys the boost at its price (no ad: the gems pay for it).
  void BuyBoost();
  // The price of a boost (0 when the settings name none).
  int32_t PriceOf(BoostType type) const;

  // When the screen is first shown: makes its parts.
  void Awake() override;
  // Every frame while the screen is open: the level stays paused.
  void Update() override;

 private:
  void Fill();
};

}  // namespace qv
