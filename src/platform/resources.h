#pragma once
// Text resources and asset files by resource name ("Levels/7", "art/ball_blue"), served from the game's data
// folder. A name is not a file path: it is one or more parts joined by "/", each part a plain file or folder
// name. Names with "..", a leading "/", a backslash, a colon, a control character or an empty or "." part are
// refused with a log line, so a level number or a name read from a file can never reach outside the data
// folder.
//
// The data folder is, in this order: an explicit folder (`--data`), "<exe dir>/data", "<exe dir>/../data",
// "<exe dir>/../../data", then the source tree's "data". One prefix can be redirected to another folder
// ("Levels/" for `sim --levels DIR`).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Resources {
 public:
  explicit Resources(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  // The folder of the running program; empty when it cannot be told.
  static std::filesystem::path ExecutableDir();
  // The places searched for the data folder when none is given, in order.
  static std::vector<std::filesystem::path> DataDirCandidates(const std::filesystem::path& exeDir);
  // The explicit folder when one is given (nothing, with a log line, when it is not a folder), else the first
  // candidate that is a folder; nothing, with a log line, when none is.
  static std::optional<std::filesystem::path> FindDataDir(
      const std::filesystem::path& explicitDir = {}, const std::filesystem::path& exeDir = ExecutableDir());

  // Names under the prefix folder (e.g. "Levels/") are looked up in the given folder instead, without the
  // prefix. "Levels" and "Levels/" mean the same. An empty folder removes the redirection. The longest prefix
  // wins.
  void Redirect(std::string prefix, std::filesystem::path folder);

  // The most a text resource or a settings file may hold: ours are a few KiB, so anything near this is none.
  static constexpr uintmax_t kMaxTextBytes = 4u << 20;

  // The whole text of "<data>/<name>.txt" (a leading UTF-8 byte order mark removed); nothing when the name is
  // refused, the file is missing or no plain file (no log) or it cannot be read or is larger than
  // kMaxTextBytes (a log line).
  std::optional<std::string> LoadText(std::string_view name) const;
  // A text that LoadText gives for `name` instead of any file (a level being tried out in the editor); an
  // empty optional removes it.
  void SetText(const std::string& name, std::optional<std::string> text);
  // The path of "<data>/<name><ext>" (ext like ".svg", or empty) when that file exists; nothing otherwise.
  std::optional<std::filesystem::path> FilePath(std::string_view name, std::string_view ext) const;

  static bool IsValidName(std::string_view name);
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  struct Redirection {
    std::string prefix;
    std::filesystem::path folder;
  };
  // Where the file for a checked name and extension would be; nothing (with a log line) when either is
  // refused.
  std::optional<std::filesystem::path> Resolve(std::string_view name, std::string_view ext) const;

  std::filesystem::path dataDir_;
  std::vector<Redirection> redirections_;
};

}  // namespace qv
