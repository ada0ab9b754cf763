// Every clip in data/sounds must be a 16-bit mono 22050 Hz WAV that the mixer can open, carry real
// sound, start and end without a click, and stay within the size the download can afford.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path kSoundDir = fs::path(QV_SOURCE_DIR) / "data" / "sounds";

struct Wav {
  std::string error;  // empty when the file parsed
  int format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};

uint32_t Le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// Walks the RIFF chunks; any size that runs past the end of the file is an error, not a read.
Wav ParseWav(const fs::path& path) {
  Wav wav;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    wav.error = "no RIFF/WAVE header";
    return wav;
  }
  if (Le32(bytes.data() + 4) + 8 != bytes.size()) {
    wav.error = "RIFF size does not match the file size";
    return wav;
  }
  bool have_format = false, have_data = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    const size_t size = Le32(chunk + 4);
    if (at + 8 + size > bytes.size()) {
      wav.error = "chunk runs past the end of the file";
      return wav;
    }
    const unsigned char* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      wav.format = Le16(body);
      wav.channels = Le16(body + 2);
      wav.rate = int(Le32(body + 4));
      wav.bits = Le16(body + 14);
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = int16_t(Le16(body + 2 * i));
      have_data = true;
    }
    at += 8 + size + (size & 1);
  }
  if (!have_format || !have_data) wav.error = "fmt or data chunk missing";
  return wav;
}

std::vector<fs::path> WavFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSoundDir)) {
    if (entry.path().extension() == ".wav") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool IsMusic(const fs::path& file) {
  return file.stem().string().rfind("music_", 0) == 0;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

TEST(Sounds, EveryWavIs16BitMonoAt22050AndNotSilent) {
  const auto files = WavFiles();
  ASSERT_FALSE(files.empty()) << "no WAV files in " << kSoundDir;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    Wav wav = ParseWav(file);
    if (!wav.error.empty()) {
      ADD_FAILURE() << wav.error;
      continue;
    }
    EXPECT_EQ(wav.format, 1) << "not PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_GT(Peak(wav.samples), 32767 / 2) << "clip is silent or far too quiet";
  }
}

// A clip that starts or stops away from zero clicks; a music loop instead must run from its last sample
// straight into its first.
TEST(Sounds, ClipsFadeAtBothEndsAndLoopsJoinSmoothly) {
  const int kNearZero = 32767 / 100;
  for (const auto& file : WavFiles()) {
    SCOPED_TRACE(file.filename().string());
    Wav wav = ParseWav(file);
    if (!wav.error.empty()) {
      ADD_FAILURE() << wav.error;
      continue;
    }
    if (wav.samples.size() < 2) {
      ADD_FAILURE() << "no samples";
      continue;
    }
    if (IsMusic(file)) {
      EXPECT_LT(std::abs(wav.samples.back() - wav.samples.front()), kNearZero)
          << "the loop jumps at its seam";
    } else {
      EXPECT_LT(std::abs(int(wav.samples.front())), kNearZero) << "starts with a click";
      EXPECT_LT(std::abs(int(wav.samples.back())), kNearZero) << "ends with a click";
    }
  }
}

TEST(Sounds, LengthsAndSizesStayWithinBudget) {
  uintmax_t total = 0;
  for (const auto& file : WavFiles()) {
    SCOPED_TRACE(file.filename().string());
    Wav wav = ParseWav(file);
    if (!wav.error.empty()) {
      ADD_FAILURE() << wav.error;
      continue;
    }
    const double seconds = double(wav.samples.size()) / 22050.0;
    const uintmax_t bytes = fs::file_size(file);
    total += bytes;
    if (IsMusic(file)) {
      // Long enough that the loop is not heard coming round every few seconds.
      EXPECT_GE(seconds, 20.0);
      EXPECT_LE(seconds, 40.0);
      EXPECT_LT(bytes, 1800u * 1024u);
    } else {
      EXPECT_LE(seconds, 2.05) << "effects are short clips";
    }
  }
  EXPECT_LT(total, 4u * 1024u * 1024u) << "data/sounds is over its 4 MB budget";
}

TEST(Sounds, EveryClipTheSoundBankNamesIsThere) {
  // The names the sound bank loads its clips by; a missing or renamed file would play nothing.
  std::istringstream needed(R"(
      click combo1 combo2 combo3 combo4 combo5 combo6 swish1 swish2 bug bugDissapier pops hit spark
      black_hole winSound aplauds OutOfMoves gameOver alert coins GoodSound PerfectSound
      WonderfulSound boiling kreakWheel scoringStar scoring Boom music_game music_menu)");
  std::set<std::string> present;
  for (const auto& file : WavFiles()) present.insert(file.stem().string());
  for (std::string name; needed >> name;)
    EXPECT_TRUE(present.count(name)) << "missing data/sounds/" << name << ".wav";
}

}  // namespace
}  // namespace qv
