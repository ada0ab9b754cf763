/*
 * Looks through the root objects on waking: if a persistent namesake exists this object destroys
 * itself, otherwise it becomes persistent.
 */
#include "ui/DDOL.h"

namespace qv {

void DDOL::Awake() {
  GameObject& self = gameObject();
  for (GameObject* root : scene().RootObjects())
    if (root != &self && root->name == self.name && root->persistent() && root->GetComponent<DDOL>()) {
      scene().Destroy(self);
      return;
    }
  scene().DontDestroyOnLoad(self);
}

}  // namespace qv
