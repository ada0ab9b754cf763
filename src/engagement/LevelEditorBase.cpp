/*
 * Registers a factory that makes a new settings object each time it runs; `Awake` then keeps that
 * object across scene loads.
 */
#include "engagement/LevelEditorBase.h"

namespace qv {

void LevelEditorBase::Awake() {
  scene().DontDestroyOnLoad(gameObject());
}

void LevelEditorBase::RegisterResource(Scene& scene) {
  scene.RegisterResource("LevelEditorBase", [](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject("LevelEditorBase");
    o.AddComponent<LevelEditorBase>();
    return o;
  });
}

}  // namespace qv
