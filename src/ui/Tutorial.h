#pragma once
// `Tutorial`: the tutorial panel "Canvas"/"Tutorial". Each time it is shown it takes its level (the turn
// controller's level in a level, the level chosen on the map elsewhere) and shows that level's title, text
// and picture in its children "Title", "Text" and "Picture". In a level without a tutorial it starts play and
// hides; on the map and the title, where the player asked for it, it shows the first lesson instead.
#include "platform/scene.h"
#include "ui/tutorial_texts.h"

namespace qv {

class Tutorial : public Component {
 public:
  // The texts of data/tutorials.json, read once per run (the built-in texts when it is missing or bad).
  static const TutorialTexts& Texts(const Scene& scene);

  // Each time the panel is shown.
  void OnEnable() override;
};

// The level whose tutorial the scene shows: the turn controller's, or the stored "OpenLevel".
int32_t TutorialLevel(const Scene& scene);

}  // namespace qv
