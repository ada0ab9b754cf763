/*
 * Times a hide at each showing, and skips it if the object has gone by then.
 */
#include "ui/AutoDestroy.h"

namespace qv {

void AutoDestroy::OnEnable() {
  Ref<GameObject> self(&gameObject());
  Invoke(
      [self] {
        if (GameObject* o = self.get()) o->SetActive(false);
      },
      kShownSeconds);
}

}  // namespace qv
