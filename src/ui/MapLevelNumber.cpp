/*
 * Start reads the parent node's name once, turns it into a level number and writes that number,
 * shifted by a small nudge, into the text mesh on the same object. Update then only watches the
 * parent's lock and sets the colour.
 */
#include "ui/MapLevelNumber.h"

#include <charconv>
#include <string>

#include "platform/render.h"

namespace qv {

int MapLevelNumber::LevelFromName(const std::string& nodeName) {
  std::string digits = nodeName;
  for (size_t at = digits.find("Level"); at != std::string::npos; at = digits.find("Level"))
    digits.erase(at, 5);
  int level = 0;
  // The whole remainder must be a number: "Level12" leaves "12" and gives 12, while "Level" or
  // "Level12b" gives 0.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  return ec == std::errc() && end == digits.data() + digits.size() ? level : 0;
}

// The steps add up: level 1 gives 0.05, level 10 gives -0.1, and level 11 gives -0.1 + 0.05 =
// -0.05.
float MapLevelNumber::NudgeFor(int level) {
  float nudge = 0;
  if (level == 1) nudge += 0.05f;
  if (level >= 10) nudge -= 0.1f;
  if (level == 11) nudge += 0.05f;
  return nudge;
}

void MapLevelNumber::Start() {
  auto* mesh = gameObject().GetComponent<TextMesh>();
  const GameObject* node = gameObject().parent();
  if (!mesh || !node) return;
  mesh->sortingLayer = kSortingLayer;
  mesh->sortingOrder = kSortingOrder;
  const int level = LevelFromName(node->name);
  mesh->text = std::to_string(level);
  gameObject().SetLocalPosition(gameObject().localPosition() + Vec2{NudgeFor(level), 0});
}

void MapLevelNumber::Update() {
  const GameObject* node = gameObject().parent();
  const GameObject* lock = node ? node->FindChild("Lock") : nullptr;
  if (lock && lock->activeSelf())
    if (auto* mesh = gameObject().GetComponent<TextMesh>()) mesh->color = Color::White();
}

}  // namespace qv
