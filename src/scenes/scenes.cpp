#include "scenes/scenes.h"

namespace qv::scenes {

void RegisterScenes(Scene&) {}

}  // namespace qv::scenes
