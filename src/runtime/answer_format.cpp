/*
 * Rounds a copy of the answer in place, walking arrays and objects down to their floating-point
 * leaves, then dumps it.
 */
#include "runtime/answer_format.h"

#include <cmath>

namespace qv::runtime {
namespace {

void RoundNumbers(nlohmann::json& j) {
  if (j.is_number_float()) {
    double v = j.get<double>();
    if (!std::isfinite(v)) {
      j = nullptr;
      return;
    }
    // Integers skip this step; -0.00004 scales to -0.4, rounds to -0.0 and is stored as 0.0.
    v = std::round(v * 1e4) / 1e4;
    j = v == 0 ? 0.0 : v;  // no "-0.0"
  } else if (j.is_structured()) {
    for (nlohmann::json& child : j) RoundNumbers(child);
  }
}

}  // namespace

std::string FormatAnswer(const nlohmann::json& answer) {
  nlohmann::json rounded = answer;
  RoundNumbers(rounded);
  return rounded.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qv::runtime
