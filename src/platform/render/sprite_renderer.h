#pragma once
// A sprite drawn at its object's world position, rotation and lossy scale, centred on the object.
#include <optional>
#include <string>

#include "platform/render/drawable.h"

namespace qv {

class SpriteRenderer : public Drawable {
 public:
  std::string sprite;            // a name from the sprite library; empty draws nothing
  Color color = Color::White();  // tint and alpha
  bool flipX = false, flipY = false;
  std::optional<Vec2> drawSize;  // world units before scaling; default: the sprite's native size

  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spriteName) : sprite(std::move(spriteName)) {}

  // In the render pass, while active and enabled.
  void Draw(Painter& painter, const WorldView& view) const override;
};

}  // namespace qv
