#include "ui/LanguageSwitch.h"

#include <string>

#include "platform/i18n.h"
#include "platform/language.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "profile/ProfileKeys.h"
#include "ui/SoundBase.h"

namespace qv {
namespace {

// The choices in the order the button steps through them: the system's language, then each shipped one.
std::string NextChoice(const std::string& current) {
  auto shipped = ShippedLanguages();
  if (current.empty()) return std::string(shipped.front());
  for (size_t i = 0; i + 1 < shipped.size(); ++i)
    if (shipped[i] == current) return std::string(shipped[i + 1]);
  return {};  // after the last one (or an unknown stored value): back to the system's
}

}  // namespace

void LanguageSwitch::Next() {
  Prefs* prefs = scene().Service<Prefs>();
  const Resources* resources = scene().Service<Resources>();
  if (!prefs || !resources) return;
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
  std::string choice = NextChoice(ReadString(*prefs, keys::Language));
  WriteString(*prefs, keys::Language, choice);
  prefs->Save();
  UseLanguage(ChooseLanguage(choice), *resources);
  scene().LoadScene(scene().activeSceneName());
}

void LanguageSwitch::OnEnable() {
  ShowState();
}

void LanguageSwitch::ShowState() const {
  const Prefs* prefs = scene().Service<Prefs>();
  if (!prefs) return;
  std::string choice = ReadString(*prefs, keys::Language);
  std::string shown = std::string(LanguageName(CurrentLanguage()));
  if (choice.empty()) shown = TrFormat("System ({0})", {shown});
  if (GameObject* state = gameObject().FindChild("State"))
    if (auto* text = state->GetComponent<Text>()) text->text = shown;
}

}  // namespace qv
