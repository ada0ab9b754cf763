#pragma once
// A key that names one object for the life of the scene (slot and generation), for sets of bubbles.
#include <cstdint>

#include "platform/scene.h"

namespace qv {

inline uint64_t ObjectKey(const GameObject& object) {
  return (uint64_t{object.id().generation} << 32) | object.id().index;
}

}  // namespace qv
