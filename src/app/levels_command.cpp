// `quorvex levels check DIR`: reads every level text (*.txt) in DIR with the game's reader and prints what is
// wrong with each, one "FILE:LINE: reason" line per problem ("FILE:LINE: warning: reason" for a text the game
// plays though it is surely a slip), then a one-line summary. The exit status is 1 when any text has an
// error; warnings alone leave it 0.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/commands.h"
#include "app/help.h"
#include "levels/level_lint.h"
#include "platform/file_reader.h"
#include "platform/resources.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

int Usage(const std::string& problem) {
  std::fprintf(stderr, "quorvex levels: %s\nusage: quorvex levels check DIR\n%s", problem.c_str(),
               HelpHint("levels").c_str());
  return 2;
}

std::string Quoted(const fs::path& path) {
  return std::string(1, '"').append(path.string()).append(1, '"');
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Level texts are named by number, so 2.txt comes before 10.txt; other names follow in plain order.
bool LevelFileBefore(const fs::path& a, const fs::path& b) {
  std::string sa = a.stem().string(), sb = b.stem().string();
  if (AllDigits(sa) && AllDigits(sb) && sa.size() != sb.size()) return sa.size() < sb.size();
  return a.filename().string() < b.filename().string();
}

std::optional<std::vector<fs::path>> LevelFiles(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Every entry named like a level text, whatever it is: a folder, a pipe or a device there is reported,
    // since the game cannot read it either.
    if (it->path().extension() == ".txt") files.push_back(it->path());
  }
  if (ec) return std::nullopt;
  std::sort(files.begin(), files.end(), LevelFileBefore);
  return files;
}

struct FileVerdict {
  bool bad = false;     // an error: the level cannot be built, played or won as meant
  bool warned = false;  // the game plays it, but something is surely a slip
};

// Prints the problems of one file, warnings marked as such.
FileVerdict CheckFile(const fs::path& file) {
  const std::string name = file.string();
  FileRead read = ReadRegularFile(file, Resources::kMaxTextBytes);
  if (read.outcome != FileRead::Outcome::Text) {
    std::printf("%s: cannot be read: %s\n", name.c_str(),
                read.outcome == FileRead::Outcome::Missing ? "it is gone" : read.reason.c_str());
    return {true, false};
  }
  FileVerdict verdict;
  for (const LevelProblem& p : CheckLevelText(read.text)) {
    bool warning = p.kind == LevelProblemKind::Warning;
    std::printf("%s:%d: %s%s\n", name.c_str(), p.line, warning ? "warning: " : "", p.message.c_str());
    (warning ? verdict.warned : verdict.bad) = true;
  }
  return verdict;
}

int CheckFolder(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Usage(Quoted(dir) + " is not a folder");
  std::optional<std::vector<fs::path>> files = LevelFiles(dir);
  if (!files) return Usage("cannot list " + Quoted(dir));
  size_t bad = 0, warned = 0;
  for (const fs::path& file : *files) {
    FileVerdict verdict = CheckFile(file);
    bad += verdict.bad ? 1 : 0;
    warned += verdict.warned ? 1 : 0;
  }
  std::printf("checked %zu level texts: %zu bad", files->size(), bad);
  if (warned > 0) std::printf(", %zu with warnings", warned);
  std::printf("\n");
  std::fflush(stdout);
  return bad > 0 ? 1 : 0;
}

}  // namespace

int RunLevels(const Args& args) {
  if (args.empty() || args[0] != "check") return Usage("the only command is \"check\"");
  if (args.size() < 2) return Usage("check needs the folder of level texts");
  if (args.size() > 2) return Usage("check takes one folder");
  return CheckFolder(args[1]);
}

}  // namespace qv::app
