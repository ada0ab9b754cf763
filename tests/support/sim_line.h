#pragma once
// Runs one line of the sim's protocol in a test: the line must be answered, and unless it may fail, the
// answer holds no error. The answer, parsed (null when there was none).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/sim_protocol.h"

namespace qv::testing {

inline nlohmann::json RunSimLine(app::SimSession& sim, const std::string& line, bool mayFail = false) {
  const std::optional<std::string> answer = sim.Execute(line);
  EXPECT_TRUE(answer.has_value()) << line;
  nlohmann::json json = answer ? nlohmann::json::parse(*answer) : nlohmann::json();
  if (!mayFail) {
    EXPECT_FALSE(json.contains("error")) << line << ": " << json.dump();
  }
  return json;
}

}  // namespace qv::testing
