#include "bot/light_blast.h"

#include <cmath>

namespace qv::bot {
namespace {
// A shot finds what overlaps a circle of 0.5 around it with its 0.5 box: the six neighbours of its cell.
constexpr float kTouch = 0.9f;
// The blast's line runs through the light's centre and meets every box of 0.5 whose centre is this close.
constexpr float kRowHalfHeight = 0.25f;
}  // namespace

std::vector<char> LightBlast(const FieldSnapshot& s, Vec2 cell) {
  std::vector<char> gone(s.bubbles.size(), 0);
  bool any = false;
  for (size_t i = 0; i < s.bubbles.size(); ++i) {
    const SnapshotBubble& light = s.bubbles[i];
    if (light.tag != "light" || gone[i] || Distance(light.position, cell) > kTouch) continue;
    any = true;
    gone[i] = 1;
    for (size_t j = 0; j < s.bubbles.size(); ++j)
      if (std::fabs(s.bubbles[j].position.y - light.position.y) <= kRowHalfHeight) gone[j] = 1;
  }
  if (!any) gone.clear();
  return gone;
}

BlastCount CountBlast(const FieldSnapshot& s, const std::vector<char>& blasted) {
  BlastCount c;
  for (size_t i = 0; i < blasted.size(); ++i) {
    if (!blasted[i] || s.bubbles[i].tag == "light") continue;
    ++c.fell;
    if (s.bubbles[i].tag == "centerball") ++c.animals;
  }
  return c;
}

}  // namespace qv::bot
