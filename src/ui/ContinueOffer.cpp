/*
 * Reads the stored gems once per showing and uses that number for both the button and the label,
 * so they agree: 12 gems enable the button, 11 do not.
 */
#include "ui/ContinueOffer.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/profile_values.h"

namespace qv {

void ContinueOffer::OnEnable() {
  const int32_t gems = StoredGems(scene());
  if (GameObject* button = gameObject().FindChild("Continue"))
    if (auto* b = button->GetComponent<Button>()) b->interactable = gems >= kPrice;
  if (GameObject* label = gameObject().FindChild("Gems"))
    if (auto* text = label->GetComponent<Text>()) text->text = std::to_string(gems);
}

}  // namespace qv
