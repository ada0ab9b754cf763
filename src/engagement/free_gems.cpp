/*
 * Pays the gems only while `watchadsbool` is set; with no menu controller nothing is paid, but the
 * shop still closes.
 */
#include "engagement/free_gems.h"

#include "ui/AnimationManager.h"
#include "ui/menu_profile.h"

namespace qv {

void FreeGemsStep(Scene& scene) {
  AnimationManager* menus = AnimationManager::instance.get();
  if (menus && menus->watchadsbool) {
    menu_profile::AddGems(scene, kFreeGems);
    menus->watchadsbool = false;
  }
  if (GameObject* shop = scene.Find("GemsShop")) shop->SetActive(false);
}

}  // namespace qv
