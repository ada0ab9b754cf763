#pragma once
// `Offlineleadboard`: the best-score slot. While shown, the text "Slot/Score" under it holds the best score
// stored for the chosen level ("Score<N>" of the stored "OpenLevel"); hidden, the text is empty. On the
// result screen (`beforeThisPlay`) it is the best as it stood before this play's win was stored, and empty on
// a first win, so "Best" never just repeats the score above it.
#include <string>

#include "platform/scene.h"

namespace qv {

class Offlineleadboard : public Component {
 public:
  bool beforeThisPlay = false;

  // Each time the slot is shown.
  void OnEnable() override;
  // Each time it is hidden (or removed).
  void OnDisable() override;

 private:
  void SetText(const std::string& value);
};

}  // namespace qv
