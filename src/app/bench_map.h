#pragma once
// The map scenario of `quorvex bench`: a finger dragging and flinging the level map of 400 levels from the
// bottom to the top and back.
#include "app/bench_stats.h"

namespace qv::app {

// `map_drag`: the frame's work (input, the map's camera, culling and nodes) per frame, and beside it the
// software renderer drawing the map at 540 x 960, timed on its own.
BenchResult MapDrag();

}  // namespace qv::app
