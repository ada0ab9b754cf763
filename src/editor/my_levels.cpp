/*
 * Keeps numbered level texts and one autosave, either as files in a folder or, when the folder
 * path is empty, in memory. The public methods pick the side by testing folder_, directly or
 * through Numbers, so a change to one branch usually needs its twin. A level that is not there
 * comes back as nothing, while Save answers nothing on success and a reason on failure.
 */
#include "editor/my_levels.h"

#include <algorithm>
#include <charconv>

#include "platform/file_reader.h"
#include "platform/file_writer.h"
#include "platform/log.h"

namespace qv::editor {
namespace {

constexpr uintmax_t kMaxLevelBytes = 1 << 20;  // a level text is some 1.6 KB

// A level of the player's own, or nothing when it is missing, no plain file, unreadable or far too large for
// a level (each but a missing one said in the log).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
  FileRead read = ReadRegularFile(file, kMaxLevelBytes);
  if (read.outcome == FileRead::Outcome::Text) return std::move(read.text);
  if (read.outcome != FileRead::Outcome::Missing)
    LogWarning("editor: " + file.string() + " is not read: " + read.reason);
  return std::nullopt;
}

std::optional<std::string> WriteSmallFile(const std::filesystem::path& file, const std::string& text) {
  FileWriteResult written = WriteFileSafely(file, text, {.makeFolder = true});
  if (written) return std::nullopt;
  return written.reason;
}

}  // namespace

std::vector<int> MyLevels::Numbers() const {
  std::vector<int> numbers;
  if (folder_.empty()) {
    for (const auto& [n, text] : memory_) numbers.push_back(n);
    return numbers;
  }
  std::error_code ec;
  // A folder that does not exist yet sets ec and gives no entries, so the list is empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    int n = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The digits must be followed by exactly .txt: 12.txt gives 12, while autosave.txt, 0.txt and
    // 12.txt.bak are passed over.
    if (error == std::errc() && n > 0 && std::string_view(end) == ".txt" && entry.is_regular_file(ec))
      numbers.push_back(n);
  }
  // Directory order is unspecified, and NextFree needs rising numbers; the map branch above is
  // already in key order.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::optional<std::string> MyLevels::Load(int number) const {
  if (folder_.empty()) {
    auto it = memory_.find(number);
    return it == memory_.end() ? std::nullopt : std::optional(it->second);
  }
  return ReadSmallFile(FileOf(number));
}

std::optional<std::string> MyLevels::Save(int number, const std::string& text) {
  if (folder_.empty()) {
    memory_[number] = text;
    return std::nullopt;
  }
  return WriteSmallFile(FileOf(number), text);
}

int MyLevels::NextFree() const {
  int n = 1;
  // With 1, 2 and 4 taken, n steps to 2, then 3, and stays there at 4; with none taken the answer
  // is 1.
  for (int taken : Numbers())
    if (taken == n) ++n;
  return n;
}

std::optional<std::string> MyLevels::LoadAutosave() const {
  if (folder_.empty()) return memoryAutosave_;
  return ReadSmallFile(folder_ / "autosave.txt");
}

void MyLevels::Autosave(const std::string& text) {
  if (folder_.empty()) {
    memoryAutosave_ = text;
    return;
  }
  // A failed autosave is only logged, so editing goes on.
  if (auto problem = WriteSmallFile(folder_ / "autosave.txt", text))
    LogWarning("editor: cannot autosave into " + folder_.string() + ": " + *problem);
}

}  // namespace qv::editor
