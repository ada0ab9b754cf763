#pragma once
// `LanguageSwitch`: the title's language button. It steps through the system's language and each shipped
// one, stores the choice ("Language" in the store; empty for the system's), speaks it at once and builds the
// scene again in it; its child text "State" names the choice in its own language ("Deutsch"), or "System"
// and the language that means.
#include "platform/scene.h"

namespace qv {

class LanguageSwitch : public Component {
 public:
  void Next();
  void OnEnable() override;

 private:
  void ShowState() const;
};

}  // namespace qv
