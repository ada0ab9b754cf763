#pragma once
// `quorvex sim` on a preference file of its own, for tests that drive the game across real restarts on one
// store: `restart` ends the game as a closed window does and starts it again on the same file.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/sim_protocol.h"
#include "game_harness.h"
#include "support/temp_dir.h"

namespace qv::testing {

class SimOnFile {
 public:
  using Json = nlohmann::json;

  // `stored`: the bytes of the preference file before the game starts; nothing: no file. The levels are
  // `levels` copies of a one-row level of 20 moves, so the map has that many nodes.
  explicit SimOnFile(std::optional<std::string> stored = std::nullopt, int levels = 1) {
    for (int n = 1; n <= levels; ++n)
      WriteFile(dir_ / "levels" / (std::to_string(n) + ".txt"), LevelText(0, {"1 2 3 1 2 3 1 2 3 1 2"}, 20));
    if (stored) WriteFile(dir_ / "prefs.txt", *stored);
    app::SimOptions options;
    options.prefs = (dir_ / "prefs.txt").string();
    options.levelsDir = (dir_ / "levels").string();
    sim_ = std::make_unique<app::SimSession>(options);
  }
  // Runs a line that must succeed.
  Json Run(const std::string& line) {
    Json parsed = Answer(line);
    EXPECT_FALSE(parsed.contains("error")) << line << " -> " << parsed.dump();
    return parsed;
  }
  // Runs a line and returns its answer, an error included.
  Json Answer(const std::string& line) {
    std::optional<std::string> answer = sim_->Execute(line);
    EXPECT_TRUE(answer.has_value()) << line;
    return Json::parse(answer.value_or("{}"));
  }
  std::string Text(const std::string& name) { return Run("text " + name).value("text", ""); }
  Json Pref(const std::string& key) { return Run("pref get " + key)["value"]; }
  Json Profile() { return Run("state")["profile"]; }
  bool HasButton(const std::string& path) {
    const Json buttons = Run("state")["buttons"];
    return std::find(buttons.begin(), buttons.end(), path) != buttons.end();
  }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::unique_ptr<app::SimSession> sim_;
};

inline std::string Quoted(const std::string& s) {
  return nlohmann::json(s).dump();
}

}  // namespace qv::testing
