#pragma once
// The player's own levels: `my-levels/N.txt` in the player's folder (never the shipped pack), and the
// editor's autosave `my-levels/autosave.txt`. Without a player folder they live in memory for the run. The
// run's host makes one and sets it as the scene's service.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv::editor {

class MyLevels {
 public:
  // `folder` empty: kept in memory.
  explicit MyLevels(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The numbers of the saved levels, rising.
  std::vector<int> Numbers() const;
  std::optional<std::string> Load(int number) const;
  // Writes level `number`; what went wrong, or nothing.
  std::optional<std::string> Save(int number, const std::string& text);
  // The first number no saved level has.
  int NextFree() const;
  std::optional<std::string> LoadAutosave() const;
  void Autosave(const std::string& text);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path FileOf(int number) const { return folder_ / (std::to_string(number) + ".txt"); }

  std::filesystem::path folder_;
  std::map<int, std::string> memory_;
  std::optional<std::string> memoryAutosave_;
};

}  // namespace qv::editor
