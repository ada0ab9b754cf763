/*
 * Grants the reward and closes the gem shop when a rewarded video ends, and wraps that step with
 * the flag reset.
 */
#include "engagement/free_gems.h"

#include "platform/i18n.h"
#include "ui/AnimationManager.h"
#include "ui/Toast.h"
#include "ui/menu_profile.h"

namespace qv {

void FreeGemsStep(Scene& scene, bool paid) {
  if (paid) {
    menu_profile::AddGems(scene, kFreeGems);
    Toast::ShowMessage(Tr("+10"), kFreeGemsToastSeconds);
  }
  if (GameObject* shop = scene.Find("GemsShop")) shop->SetActive(false);
}

RewardedRequest FreeGemsRequest(Scene& scene, AnimationManager& asker) {
  Ref<AnimationManager> owner(asker);
  // Resolved when the video ends, so a controller gone by then is skipped.
  auto settle = [owner] {
    if (AnimationManager* controller = owner.get()) controller->watchadsbool = false;
  };
  Scene* s = &scene;
  return {[s, settle] {
            settle();
            FreeGemsStep(*s, true);
          },
          settle};
}

}  // namespace qv
