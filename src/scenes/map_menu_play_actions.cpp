// What the level-start menu's buttons do: Play spends a life and starts the chosen level (with no life left
// the life shop opens instead); Close hides the menu.
#include "engagement/AdController.h"
#include "flow/level_results.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "scenes/map_scene_parts.h"
#include "ui/CanvasMenus.h"
#include "ui/SoundBase.h"
#include "ui/profile_values.h"

namespace qv::scenes {
namespace {

void Click() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
}

void PlayChosenLevel(Scene& scene) {
  Click();
  Prefs* prefs = scene.Service<Prefs>();
  const int32_t lives = StoredLifes(scene);
  if (!prefs || lives <= 0) {
    Click();
    if (lives < kCapOfLife) SetMenuActive(scene, "LiveShop", true);
    return;
  }
  prefs->SetInt("Lifes", lives - 1);
  prefs->Save();
  RequestInterstitial(scene);
  scene.LoadScene("game");
}

}  // namespace

void BindMenuPlay(Scene& scene, GameObject& menu) {
  Scene* s = &scene;
  Ref<GameObject> self(menu);
  if (GameObject* play = menu.FindChild("Play"))
    play->GetComponent<Button>()->onClick = [s] { PlayChosenLevel(*s); };
  if (GameObject* close = menu.FindChild("Close"))
    close->GetComponent<Button>()->onClick = [self] {
      Click();
      if (GameObject* m = self.get()) m->SetActive(false);
    };
}

}  // namespace qv::scenes
