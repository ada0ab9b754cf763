/*
 * Fills the tutorial panel from a table of texts that is loaded on first use and kept for the rest
 * of the run. OnEnable asks TutorialLevel for a level number, looks up its entry in that table and
 * copies it into the panel's children, skipping a child or component that is absent.
 */
#include "ui/Tutorial.h"

#include <cstdio>
#include <optional>

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "ui/menu_profile.h"

namespace qv {

const TutorialTexts& Tutorial::Texts(const Scene& scene) {
  static std::optional<TutorialTexts> loaded;
  // A failed load is cached as well, so the file is not tried again and the warning below is
  // logged at most once per run.
  if (loaded) return *loaded;
  const Resources* resources = scene.Service<Resources>();
  const std::string source =
      resources ? (resources->dataDir() / "tutorials.json").string() : "tutorials.json";
  const std::optional<std::filesystem::path> path =
      resources ? resources->FilePath("tutorials", ".json") : std::nullopt;
  std::optional<std::string> json = path ? resources->LoadText("tutorials") : std::nullopt;
  if (path && !json) {
    // LoadText reads ".txt" files: read the JSON file itself.
    if (std::FILE* f = std::fopen(path->string().c_str(), "rb")) {
      std::string text;
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
      std::fclose(f);
      json = std::move(text);
    }
  }
  // The non-empty problem text is what sets off the warning below.
  if (!json)
    loaded = TutorialTexts{BuiltInTutorialTexts(), source + ": not found"};
  else
    loaded = ParseTutorialTexts(*json, source);
  if (!loaded->problem.empty()) LogWarning(loaded->problem + "; the built-in tutorial texts are used");
  return *loaded;
}

int32_t TutorialLevel(const Scene& scene) {
  if (const mainscript* controller = mainscript::Instance.get()) return controller->currentLevel;
  return menu_profile::OpenLevel(scene);
}

void Tutorial::OnEnable() {
  Scene& s = scene();
  const TutorialTexts& texts = Texts(s);
  const TutorialEntry* entry = texts.ForLevel(TutorialLevel(s));
  const bool inLevel = s.activeSceneName() == "game";
  // Play has to be started here, since the panel hides itself at once; the return keeps the
  // first-lesson fallback below for scenes other than "game".
  if (!entry && inLevel) {
    SetCurrentGameState(GameState::Playing);
    gameObject().SetActive(false);
    return;
  }
  if (!entry) entry = texts.entries.empty() ? nullptr : &texts.entries.front();
  // With an empty table the panel keeps the contents it already has.
  if (!entry) return;
  GameObject& panel = gameObject();
  auto set = [&panel](const char* name, const std::string& value) {
    if (GameObject* o = panel.FindChild(name))
      if (auto* text = o->GetComponent<Text>()) text->text = value;
  };
  set("Title", Tr(entry->title));
  set("Text", Tr(entry->text));
  if (GameObject* picture = panel.FindChild("Picture"))
    if (auto* image = picture->GetComponent<Image>()) image->sprite = entry->picture;
}

}  // namespace qv
