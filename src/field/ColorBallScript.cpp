#include "field/ColorBallScript.h"

#include <algorithm>
#include <string>

#include "flow/mainscript.h"
#include "platform/render.h"

namespace qv {

void ColorBallScript::SetColor(BallColor color) {
  mainColor = color;
  const std::string name(ColorName(color));
  if (name.empty()) return;
  const std::string picture = "ball_" + name;
  if (std::find(sprites.begin(), sprites.end(), picture) == sprites.end()) return;
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->sprite = picture;
  gameObject().tag = name;
}

void ColorBallScript::ChangeRandomColor() {
  mainscript* controller = mainscript::Instance.get();
  if (!controller) return;
  controller->GetColorsInGame();
  const auto& inPlay = mainscript::colorsDict;
  if (inPlay.empty()) return;  // no colour left in the field: the bubble keeps its own
  const int key = scene().random().Range(0, static_cast<int>(inPlay.size()));
  auto it = inPlay.find(key);
  if (it != inPlay.end()) SetColor(it->second);
  // The bubble's idle animation stops here once bubbles carry one.
}

}  // namespace qv
