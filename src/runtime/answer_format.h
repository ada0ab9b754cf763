#pragma once
// How the sim and the bot print a JSON answer: one line, every number rounded to 4 decimals (no "-0"), a
// number that is not finite as null and invalid UTF-8 replaced, so the same game prints the same bytes on
// every platform.
#include <nlohmann/json.hpp>
#include <string>

namespace qv::runtime {

std::string FormatAnswer(const nlohmann::json& answer);

}  // namespace qv::runtime
