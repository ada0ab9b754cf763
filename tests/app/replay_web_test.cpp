// A replay of a shipped level, recorded by the desktop game's `quorvex sim`, plays to the same final state in
// the browser build's WebAssembly (its `quorvex` for node, on the real file system). Needs the browser build
// (scripts/web puts it in build/web, beside build/release) and node; without them the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The answers of a sim session run by `program` (the words before "sim"), one JSON a line.
std::vector<Json> RunSim(const std::string& program, const fs::path& folder, const std::string& script) {
  testing::WriteFile(folder / "in.sim", script);
  const std::string command = program + " sim --seed 7 < '" + (folder / "in.sim").string() + "' > '" +
                              (folder / "out.jsonl").string() + "' 2> /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(folder / "out.jsonl");
  std::vector<Json> answers;
  for (std::string line; std::getline(in, line);) answers.push_back(Json::parse(line, nullptr, false));
  return answers;
}

TEST(ReplayWeb, AShippedLevelsReplayFromTheDesktopPlaysTheSameInWebAssembly) {
  const fs::path node = fs::path(QV_BINARY).parent_path().parent_path() / "web" / "node" / "quorvex.js";
  if (!fs::exists(node) || std::system("node --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no browser build at " << node << " (scripts/web makes it) or no node";
  testing::TempDir folder;
  const fs::path file = folder / "level-1.qvreplay";
  const std::vector<Json> recorded = RunSim(std::string("'") + QV_BINARY + "'", folder.path(),
                                            "pref set AdsOff int 1\npref set OpenLevel int 1\nscene game\n"
                                            "until PreTutorial\nclick Close\nseconds 1\nshoot 0 3\nshoot -3 3\n"
                                            "shoot 3 3\nkey W down\nkey W up\nseconds 12\nreplay save " + file.string() + "\n");
  ASSERT_FALSE(recorded.empty());
  const Json& saved = recorded.back();
  ASSERT_TRUE(saved.contains("hash")) << saved.dump();
  EXPECT_EQ(saved["level"], 1);
  const std::vector<Json> played = RunSim("node '" + node.string() + "'", folder.path(), "replay " + file.string() + "\n");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0]["replay"]["recorded"], saved["hash"]) << played[0].dump();
  EXPECT_EQ(played[0]["replay"]["hash"], saved["hash"]) << "the same final state in WebAssembly";
  EXPECT_EQ(played[0]["replay"]["same"], true);
}

}  // namespace
}  // namespace qv::app
