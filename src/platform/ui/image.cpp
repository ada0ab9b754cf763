/*
 * Draws a picture or plain rect into an element's screen rect, and can size the element to its
 * picture.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/render.h"
#include "platform/ui/rect_transform.h"

namespace qv {

void Image::SetNativeSize() {
  Renderer* renderer = scene().Service<Renderer>();
  if (!renderer || sprite.empty()) return;
  RectTransform& rect = RectTransform::Of(gameObject());
  Vec2 native = renderer->sprites().NativePixelSize(sprite);
  // The native size is the element's size: the anchors' box must not add to it.
  rect.anchorMax = rect.anchorMin;
  rect.sizeDelta = native;
}

void Image::DrawUi(Painter& painter, const UiPlacement& placement) const {
  Color tint = drawColor();
  float fill = std::clamp(fillAmount, 0.f, 1.f);
  if (tint.a <= 0 || fill <= 0) return;
  Rect screen = placement.ScreenRect();
  if (screen.width <= 0 || screen.height <= 0) return;
  if (sprite.empty()) {
    painter.FillRect({screen.x, screen.y, screen.width * fill, screen.height}, tint);
    return;
  }
  if (preserveAspect) {
    Vec2 native = painter.SpriteNativeSize(sprite);
    // The smaller ratio wins so that neither side overflows: a 200 x 100 picture in a 100 x 100
    // rect is drawn 100 x 50.
    float fit = std::min(screen.width / native.x, screen.height / native.y);
    Vec2 size = native * fit;
    screen = {screen.center().x - size.x / 2, screen.center().y - size.y / 2, size.x, size.y};
  }
  SpriteDraw draw;
  draw.sprite = sprite;
  draw.size = {screen.width * fill, screen.height};
  // Recentred so that the left edge stays put as fill shrinks.
  draw.center = {screen.x + draw.size.x / 2, screen.center().y};
  // A negative scale mirrors the element.
  draw.flipX = placement.scale.x < 0;
  draw.flipY = placement.scale.y < 0;
  // Mirrored at fill 0.25, the left quarter on screen is the picture's last quarter, so the source
  // starts at 0.75.
  draw.source = {draw.flipX ? 1 - fill : 0, 0, fill, 1};
  draw.tint = tint;
  painter.DrawSprite(draw);
}

}  // namespace qv
