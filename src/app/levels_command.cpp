// `quorvex levels check DIR`: reads every level text (*.txt) in DIR with the game's reader and prints what is
// wrong with each, one "FILE:LINE: reason" line per problem, then a one-line summary.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/commands.h"
#include "levels/level_lint.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

int Usage(const std::string& problem) {
  std::fprintf(stderr, "quorvex levels: %s\nusage: quorvex levels check DIR\n", problem.c_str());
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
    if (it->path().extension() == ".txt" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) return std::nullopt;
  std::sort(files.begin(), files.end(), LevelFileBefore);
  return files;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Prints the problems of one file; true when it has any.
bool CheckFile(const fs::path& file) {
  const std::string name = file.string();
  std::optional<std::string> text = ReadWholeFile(file);
  if (!text) {
    std::printf("%s: cannot be read\n", name.c_str());
    return true;
  }
  std::vector<LevelProblem> problems = CheckLevelText(*text);
  for (const LevelProblem& p : problems) std::printf("%s:%d: %s\n", name.c_str(), p.line, p.message.c_str());
  return !problems.empty();
}

int CheckFolder(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Usage(Quoted(dir) + " is not a folder");
  std::optional<std::vector<fs::path>> files = LevelFiles(dir);
  if (!files) return Usage("cannot list " + Quoted(dir));
  size_t bad = 0;
  for (const fs::path& file : *files) bad += CheckFile(file) ? 1 : 0;
  std::printf("checked %zu level texts: %zu bad\n", files->size(), bad);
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
