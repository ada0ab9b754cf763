/*
 * Finds the data folder and turns resource names into texts or file paths. LoadText looks first at
 * the texts given to SetText, then at files; FilePath looks at files only. Both go through
 * Resolve, which checks the name and picks the folder of the longest matching redirection, or else
 * the data folder. Failures come back as an empty optional.
 */
#include "platform/resources.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/file_reader.h"
#include "platform/log.h"

namespace qv {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsValidPart(std::string_view part) {
  return !part.empty() && part != ".";
}

// Empty is allowed; otherwise one dot and at least one plain character, so ".txt" passes while "."
// and ".tar.gz" do not.
bool IsValidExtension(std::string_view ext) {
  if (ext.empty()) return true;
  if (ext.front() != '.' || ext.size() < 2) return false;
  return std::all_of(ext.begin() + 1, ext.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool IsDirectory(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

bool Resources::IsValidName(std::string_view name) {
  // Refuses two dots anywhere, even inside a part such as "a..b".
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '\\' || c == ':') return false;
  }
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    // Empty parts fail, so "a//b" and "a/" are refused too. For the last part the length is far
    // too large, and substr cuts it to the end.
    if (!IsValidPart(name.substr(start, slash - start))) return false;  // also refuses a leading "/"
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::filesystem::path Resources::ExecutableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path on failure leaves DataDirCandidates with the source folder alone.
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::vector<std::filesystem::path> Resources::DataDirCandidates(const std::filesystem::path& exeDir) {
  std::vector<std::filesystem::path> candidates;
  if (!exeDir.empty()) {
    // Installed: <prefix>/bin/quorvex reads <prefix>/share/quorvex, wherever the prefix is.
    candidates.push_back(exeDir / ".." / "share" / "quorvex");
    candidates.push_back(exeDir / "data");
    candidates.push_back(exeDir / ".." / "data");
    candidates.push_back(exeDir / ".." / ".." / "data");
  }
  candidates.push_back(std::filesystem::path(QV_SOURCE_DIR) / "data");
  return candidates;
}

std::optional<std::filesystem::path> Resources::FindDataDir(const std::filesystem::path& explicitDir,
                                                            const std::filesystem::path& exeDir) {
  // A folder named explicitly has no fallback: if it is not a folder, the search fails instead of
  // using another one.
  if (!explicitDir.empty()) {
    if (IsDirectory(explicitDir)) return explicitDir;
    LogWarning("resources: the data folder " + explicitDir.string() + " is not a folder");
    return std::nullopt;
  }
  std::vector<std::filesystem::path> candidates = DataDirCandidates(exeDir);
  // The first existing folder wins, so the candidates' order is their priority. Normalising turns
  // "/opt/bin/../share/quorvex" into "/opt/share/quorvex".
  for (const auto& candidate : candidates)
    if (IsDirectory(candidate)) return candidate.lexically_normal();
  std::string searched;
  for (const auto& candidate : candidates) searched += (searched.empty() ? "" : ", ") + candidate.string();
  LogWarning("resources: no data folder found (searched " + searched + ")");
  return std::nullopt;
}

void Resources::Redirect(std::string prefix, std::filesystem::path folder) {
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';  // "Levels" means the folder "Levels/"
  // Runs after the slash is added, so "Levels" and "Levels/" replace each other. An empty folder
  // just removes the redirection.
  std::erase_if(redirections_, [&](const Redirection& r) { return r.prefix == prefix; });
  if (folder.empty()) return;
  redirections_.push_back({std::move(prefix), std::move(folder)});
  // Longest prefix first, because Resolve takes the first match: "Levels/Extra/" must come before
  // "Levels/". An empty prefix matches every name and sorts last.
  std::sort(redirections_.begin(), redirections_.end(),
            [](const Redirection& a, const Redirection& b) { return a.prefix.size() > b.prefix.size(); });
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name, std::string_view ext) const {
  if (!IsValidName(name) || !IsValidExtension(ext)) {
    LogWarning("resources: refused the resource name \"" + std::string(name) + "\"" +
               (ext.empty() ? std::string() : " with extension \"" + std::string(ext) + "\""));
    return std::nullopt;
  }
  std::filesystem::path folder = dataDir_;
  std::string_view rest = name;
  for (const Redirection& r : redirections_) {
    // The name must be longer than the prefix, so something is left to look up: "Levels/a/b" under
    // "Levels/" leaves "a/b".
    if (name.size() > r.prefix.size() && name.substr(0, r.prefix.size()) == r.prefix) {
      folder = r.folder;
      rest = name.substr(r.prefix.size());
      break;
    }
  }
  if (folder.empty() || rest.empty()) return std::nullopt;
  std::filesystem::path file = folder / std::string(rest);
  // Appends to the file name without replacing an extension: "a.b" with ".txt" gives "a.b.txt".
  file += std::string(ext);
  return file;
}

void Resources::SetText(const std::string& name, std::optional<std::string> text) {
  if (text)
    texts_[name] = std::move(*text);
  else
    texts_.erase(name);
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  // Comes before the name check, so a text set under a name Resolve would refuse can still be
  // loaded.
  if (auto it = texts_.find(name); it != texts_.end()) return it->second;
  std::optional<std::filesystem::path> file = Resolve(name, ".txt");
  if (!file) return std::nullopt;
  std::error_code ec;
  // A missing file or a folder gives nothing, without a warning; only a failed read is logged
  // below.
  if (!std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
  FileRead read = ReadRegularFile(*file, kMaxTextBytes);
  if (read.outcome != FileRead::Outcome::Text) {
    if (read.outcome != FileRead::Outcome::Missing)
      LogWarning("resources: " + file->string() + ": cannot be read: " + read.reason);
    return std::nullopt;
  }
  std::string text = std::move(read.text);
  // The mark would otherwise show up as the text's first character. Texts from SetText are
  // returned as they were given.
  if (text.starts_with(kUtf8ByteOrderMark)) text.erase(0, kUtf8ByteOrderMark.size());
  return text;
}

std::optional<std::filesystem::path> Resources::FilePath(std::string_view name, std::string_view ext) const {
  std::optional<std::filesystem::path> file = Resolve(name, ext);
  std::error_code ec;
  // The test for an empty result must come first, since the second half dereferences it.
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
  return file;
}

}  // namespace qv
