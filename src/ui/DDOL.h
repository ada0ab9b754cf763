#pragma once
// `DDOL`: marks its object as surviving scene loads. The object is known by its name: a second copy (a scene
// that builds the holder again) removes itself, so there is one holder for the whole run.
#include "platform/scene.h"

namespace qv {

class DDOL : public Component {
 public:
  // When the object is first active: the first copy of its name is kept across loads, a later one goes.
  void Awake() override;
};

}  // namespace qv
