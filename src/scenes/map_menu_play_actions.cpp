// What the level-start menu's buttons do: Play spends a life and starts the chosen level (with no life left
// the life shop opens instead); Close hides the menu.
#include "engagement/AdController.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "scenes/map_scene_parts.h"
#include "ui/CanvasMenus.h"
#include "ui/SoundBase.h"

namespace qv::scenes {
namespace {

void Click() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
}

void PlayChosenLevel(Scene& scene) {
  Click();
  InitScript* profile = InitScript::Instance.get();
  if (!profile || profile->GetLife() <= 0) {
    Click();
    if (!profile || InitScript::Lifes < InitScript::CapOfLife) SetMenuActive(scene, "LiveShop", true);
    return;
  }
  profile->SpendLife(1);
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
