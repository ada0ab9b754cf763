// data/tutorials.json, the texts of the tutorial panel: one entry for each level the panel shows on, in that
// order, each short enough for a phone's panel and with a picture that exists in data/art.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(Tutorials, OneShortEntryForEveryTutorialLevel) {
  const fs::path data = fs::path(QV_SOURCE_DIR) / "data";
  std::ifstream in(data / "tutorials.json");
  ASSERT_TRUE(in);
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(file.is_object() && file.contains("tutorials"));
  const std::vector<int> levels = {1, 2, 3, 4, 5, 6, 7, 8, 11, 15, 17, 26, 41};
  const nlohmann::json& entries = file["tutorials"];
  ASSERT_EQ(entries.size(), levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const nlohmann::json& e = entries[i];
    EXPECT_EQ(e.value("level", 0), levels[i]);
    const std::string title = e.value("title", ""), text = e.value("text", ""),
                      picture = e.value("picture", "");
    EXPECT_FALSE(title.empty()) << "level " << levels[i];
    EXPECT_FALSE(text.empty()) << "level " << levels[i];
    EXPECT_LE(text.size(), 120u) << "level " << levels[i] << ": " << text;
    EXPECT_TRUE(fs::exists(data / "art" / (picture + ".svg"))) << "level " << levels[i] << ": " << picture;
  }
  // Every level calls its spiders once play starts (after this panel), so the first panel announces them.
  EXPECT_NE(entries[0].value("text", "").find("spider"), std::string::npos);
}

}  // namespace
}  // namespace qv
