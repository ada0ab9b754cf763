/*
 * Fills one SpriteDraw from the object's transform, taking the size from drawSize or else from the
 * painter.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

namespace qv {

void SpriteRenderer::Draw(Painter& painter, const WorldView& view) const {
  if (sprite.empty() || color.a <= 0) return;
  Vec2 unscaled = drawSize ? *drawSize : painter.SpriteNativeSize(sprite);
  Vec2 scale = gameObject().lossyScale();
  Vec2 world{unscaled.x * scale.x, unscaled.y * scale.y};
  SpriteDraw draw;
  draw.sprite = sprite;
  draw.center = view.WorldToScreen(gameObject().position());
  // Sizes must be positive, so the sign of the scale goes into the flips instead.
  draw.size = Vec2{std::fabs(world.x), std::fabs(world.y)} * view.pixelsPerUnit;
  draw.rotation = gameObject().rotation();
  // A negative scale mirrors the picture, as a flip does.
  draw.flipX = flipX != (world.x < 0);
  // A flip and a negative scale together cancel out.
  draw.flipY = flipY != (world.y < 0);
  draw.tint = color;
  painter.DrawSprite(draw);
}

}  // namespace qv
