#pragma once
// The level model's enumerations, declared here so that the field and flow headers can name them; their values and
// helpers live with the level model in levels/.
#include <cstdint>

namespace qv {

enum class BallColor : int32_t;
enum class ModeGame : int32_t;
enum class LIMIT : int32_t;

}  // namespace qv
