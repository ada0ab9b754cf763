#pragma once
// Where a world point shows on a root canvas: the anchored position (canvas units from the canvas centre) of
// a centre-anchored element that covers the same screen point. World objects that get a UI label (pots, score
// popups) use it to put the label over themselves.
#include "platform/math.h"

namespace qv {

class Camera;
class Canvas;

// Through the given camera.
Vec2 WorldToCanvasPoint(const Camera& camera, const Canvas& canvas, Vec2 world);
// Through the scene's main camera; without one the world point is returned as it is.
Vec2 WorldToCanvasPoint(const Canvas& canvas, Vec2 world);

}  // namespace qv
