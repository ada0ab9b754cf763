#pragma once
// What the sim's commands accept beyond their words' forms, in one place: a point a finger can touch (on the
// screen the main camera shows), and the longest wait. Each check answers the error text, which says what
// would have been accepted.
#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"

namespace qv::app {

// Why a pointer cannot be at the script's (screen-fixed) point: it lies off the screen the main camera shows;
// nothing when it can, or when the scene has no camera (the command reports that itself).
std::optional<std::string> OffScreenProblem(const Scene& scene, Vec2 point);

// A number as the answers print it (at most 4 decimals; huge and tiny ones in exponent form).
std::string NumberText(double value);

}  // namespace qv::app
