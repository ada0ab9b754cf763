/*
 * Each frame compares the lives held with the cap and sets both the button and the offer text from
 * that one result, so they agree.
 */
#include "ui/LifeShopRefill.h"

#include "platform/i18n.h"
#include "platform/ui.h"
#include "ui/menu_profile.h"

namespace qv {

bool LifeShopRefill::LifeMissing() {
  return menu_profile::GetLife(scene()) < menu_profile::CapOfLife();
}

void LifeShopRefill::LateUpdate() {
  const bool missing = LifeMissing();
  if (auto* button = gameObject().GetComponent<Button>()) button->interactable = missing;
  if (Text* line = offer.get())
    line->text = missing ? Tr("Out of lives?\nFill them all up now.") : Tr("Your lives are full.");
}

}  // namespace qv
