/*
 * Multiplies a graphic's own colour by its state tint, alpha included.
 */
#include "platform/ui/graphic.h"

namespace qv {

Color Graphic::drawColor() const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
}

}  // namespace qv
