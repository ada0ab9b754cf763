#pragma once
// `Offlineleadboard`: the best-score slot. While shown, the text "Slot/Score" under it holds the best score
// stored for the chosen level ("Score<N>" of the stored "OpenLevel"); hidden, the text is empty.
#include <string>

#include "platform/scene.h"

namespace qv {

class Offlineleadboard : public Component {
 public:
  // Each time the slot is shown.
  void OnEnable() override;
  // Each time it is hidden (or removed).
  void OnDisable() override;

 private:
  void SetText(const std::string& value);
};

}  // namespace qv
