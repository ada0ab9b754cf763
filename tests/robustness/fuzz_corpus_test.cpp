// Replays every input kept under fuzz/corpus/ (the seeds and what the fuzzers found) through the fuzz
// targets' checks, so each build, with or without clang, keeps what fuzzing has taught us. A crash a fuzzer
// finds is added there as a file and becomes part of this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "platform/log.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct CorpusCase {
  const char* folder;
  std::function<std::string(std::string_view)> check;
};

void PrintTo(const CorpusCase& c, std::ostream* os) {
  *os << c.folder;
}

std::vector<fs::path> CorpusFiles(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "fuzz" / "corpus" / folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RobustnessFuzzCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(RobustnessFuzzCorpus, EveryKeptInputPassesItsChecks) {
  LogCapture quiet;  // the readers log every broken input
  SetLogToStderr(false);
  std::vector<fs::path> files = CorpusFiles(GetParam().folder);
  ASSERT_GE(files.size(), 5u) << "the corpus of " << GetParam().folder << " is missing";
  for (const fs::path& file : files) EXPECT_EQ(GetParam().check(ReadBytes(file)), "") << file.filename();
  SetLogToStderr(true);
}

INSTANTIATE_TEST_SUITE_P(Readers, RobustnessFuzzCorpus,
                         ::testing::Values(CorpusCase{"level_reader", fuzz::CheckLevelReader},
                                           CorpusCase{"prefs_reader", fuzz::CheckPrefsReader},
                                           CorpusCase{"reminders_reader", fuzz::CheckRemindersReader}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace qv
