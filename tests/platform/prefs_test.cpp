/*
 * Checks a key-value preference store from single typed reads up to a writer process that is
 * killed again and again. Tests that use a file put bytes at one path, by hand or through a store
 * that saves, then open a fresh store on the same path and compare what it read. What the player
 * or the log would be told is observed through a problem listener and a log capture, so the number
 * of messages is tested as well as the values. The folder tests at the end change process-wide
 * environment variables and put them back afterwards.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs_lock.h"
#include "platform/random.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using qv::testing::ReadFile;
using qv::testing::TempDir;
using qv::testing::WriteFile;

// Gives each test its own temporary folder and silences stderr logging while the test runs. The
// path of the profile stays the same within a test, so opening the store a second time plays the
// part of a restart.
class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override { SetLogToStderr(false); }
  void TearDown() override { SetLogToStderr(true); }
  // Builds a new backing on each call, so two stores opened here have only what is on disk in
  // common.
  Prefs OpenFile() { return Prefs(std::make_shared<FilePrefsBacking>(file)); }
  // Besides the lock file, which stays.
  size_t FilesInFolder() const {
    // The walk does not descend, so a folder standing at the profile's path counts as one entry
    // whatever it holds.
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      count += entry.path() == PrefsLockPath(file) ? 0 : 1;
    return count;
  }

  TempDir dir;
  // Built from the folder above, which therefore has to be declared first: members are initialised
  // in declaration order.
  std::filesystem::path file = dir / "prefs.txt";
};

TEST(Prefs, ReadsDefaultsForMissingKeysAndForKeysOfAnotherType) {
  Prefs prefs;
  EXPECT_EQ(prefs.GetInt("Gems"), 0);
  EXPECT_EQ(prefs.GetInt("OpenLevel", 1), 1);
  EXPECT_EQ(prefs.GetString("DateOfExit"), "");
  prefs.SetFloat("RestLifeTimer", 12.5f);
  EXPECT_FALSE(prefs.HasKey("Gems"));
  EXPECT_TRUE(prefs.HasKey("RestLifeTimer"));
  // A value of another type is not converted: 12.5 is stored as a float, so the int read gives the
  // caller's 7, not 12.
  EXPECT_EQ(prefs.GetInt("RestLifeTimer", 7), 7);
  EXPECT_EQ(prefs.GetString("RestLifeTimer", "x"), "x");
  EXPECT_FLOAT_EQ(prefs.GetFloat("RestLifeTimer"), 12.5f);
  // A write of another type replaces the value and its type.
  prefs.SetInt("RestLifeTimer", 3);
  EXPECT_EQ(prefs.GetInt("RestLifeTimer"), 3);
  EXPECT_FLOAT_EQ(prefs.GetFloat("RestLifeTimer", -1), -1);
  prefs.SetInt("Gems", 100);
  prefs.DeleteKey("RestLifeTimer");
  // Deleting a key that does not exist has to leave the others alone; the read of 100 below
  // confirms it.
  prefs.DeleteKey("never there");
  EXPECT_FALSE(prefs.HasKey("RestLifeTimer"));
  EXPECT_EQ(prefs.GetInt("Gems"), 100);
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.values().empty());
}

TEST(Prefs, OnlySavedValuesOutliveTheStore) {
  // Held outside the inner scope so that it outlives the first store and can serve the second, as
  // a disk would.
  auto backing = std::make_shared<MemoryPrefsBacking>();
  {
    Prefs first(backing);
    first.SetInt("Lifes", 5);
    ASSERT_TRUE(first.Save());
    first.SetInt("Lifes", 4);  // never saved: lost with the process
    first.SetInt("Gems", 90);
  }
  Prefs restarted(backing);
  // Had the first store saved on destruction, this would read 4 and the gems key would exist.
  EXPECT_EQ(restarted.GetInt("Lifes"), 5);
  EXPECT_FALSE(restarted.HasKey("Gems"));
  EXPECT_EQ(backing->saveCount(), 1);

  auto memory = Prefs::Open(":memory:");
  memory->SetString("k", "v");
  EXPECT_TRUE(memory->Save());
  EXPECT_EQ(memory->GetString("k"), "v");
}

TEST_F(PrefsFile, AwkwardKeysAndValuesRoundTripWithTheirTypes) {
  // The spelled-out string type and the f suffixes decide which type each value holds. Strings
  // with a NUL inside pass their length, 8 and 7, because a plain literal would stop at the NUL.
  const std::vector<std::pair<std::string, PrefValue>> entries = {
      {"", std::string("empty key")},
      {" ", std::string(" ")},
      {"two words", std::string("a value with  spaces ")},
      {"line\nbreak", std::string("first\nsecond\r\nthird\n")},
      {"tab\there", std::string("\t")},
      {"back\\slash", std::string("\\s is not a space, \\n not a newline, \\\\")},
      {"ünïcødé ✓ 日本語", std::string("Привет, 🌍")},
      {std::string("nul\0byte", 8), std::string("\x01\x1f\x7f\0end", 7)},
      {"end", std::string("end 3")},  // looks like the closing line
      {"quorvex-prefs", std::string("quorvex-prefs 1")},
      {"empty string", std::string()},
      {"int max", std::numeric_limits<int32_t>::max()},
      {"int min", std::numeric_limits<int32_t>::min()},
      {"int zero", 0},
      {"float tenth", 0.1f},
      {"float negative zero", -0.0f},
      {"float tiny", std::numeric_limits<float>::denorm_min()},
      {"float max", std::numeric_limits<float>::max()},
      {"float infinity", -std::numeric_limits<float>::infinity()},
      {"float as int text", 3.0f},
      {"int as float text", 3},
  };
  {
    Prefs prefs = OpenFile();
    for (const auto& [key, value] : entries) {
      // std::get_if returns null for the types a value does not hold, so one setter runs for each
      // entry.
      if (auto* i = std::get_if<int32_t>(&value)) prefs.SetInt(key, *i);
      if (auto* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
      if (auto* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
    }
    // Kept out of the table because NaN is unequal to itself, so the equality check in the loop
    // below would fail even after a perfect round trip.
    prefs.SetFloat("float nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs.Save());
  }
  // Must exist before the store is opened, since warnings about the file come up while it is being
  // read.
  LogCapture log;
  Prefs reread = OpenFile();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_TRUE(std::isnan(reread.GetFloat("float nan")));
  EXPECT_EQ(reread.values().size(), entries.size() + 1);
  for (const auto& [key, value] : entries) {
    ASSERT_TRUE(reread.HasKey(key)) << "lost key \"" << key << "\"";
    // Compares the variant itself, so a value that came back with the right digits but the wrong
    // type fails too.
    EXPECT_EQ(reread.values().find(key)->second, value) << "key \"" << key << "\"";
  }
  // Needs its own check because -0.0f == 0.0f: the comparison above would pass with the sign lost.
  EXPECT_TRUE(std::signbit(reread.GetFloat("float negative zero")));
  EXPECT_EQ(reread.GetInt("float as int text", -1), -1);  // the type survives, not just the digits
  // The file stays a line-per-entry text: no raw newline inside an entry.
  std::string text = ReadFile(file);
  // The three extra lines are the header, the NaN entry and the closing line. With 21 entries in
  // the table that makes 24 newlines; one written raw inside a key or value would raise the count.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(entries.size() + 3));
}

TEST_F(PrefsFile, SavingReplacesTheFileAndLeavesNoTemporaryFile) {
  Prefs prefs = OpenFile();
  EXPECT_TRUE(prefs.values().empty());  // no file yet: a first run, not damage
  prefs.SetInt("Gems", 100);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("Gems", 80);
  prefs.DeleteAll();
  prefs.SetString("DateOfExit", "x");
  ASSERT_TRUE(prefs.Save());
  // Pins the format byte for byte: a header with the version, one line of type letter, key and
  // value per entry, then a closing line with the number of entries. The gems key is gone because
  // a save writes the current set and does not merge with the old file.
  EXPECT_EQ(ReadFile(file), "quorvex-prefs 1\ns DateOfExit x\nend 1\n");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(PrefsFile, AFailedSaveReportsItAndKeepsTheOldFile) {
  // A folder in place of the file's name: the rename over it fails.
  std::filesystem::create_directories(file / "blocker");
  FilePrefsBacking backing(file);
  // Starts after the backing is built, so the single line expected below comes from the save.
  LogCapture log;
  EXPECT_FALSE(backing.Save({{"Gems", 5}}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("cannot write " + file.string()));
  EXPECT_TRUE(std::filesystem::is_directory(file / "blocker"));
  // The one entry counted is the blocking folder itself.
  EXPECT_EQ(FilesInFolder(), 1u) << "a temporary file was left";
}

// A disk that is full or a folder that turned read-only: the player is told once, and every later save tries
// again; the first save that works writes everything.
TEST_F(PrefsFile, AFailedSaveIsToldOnceAndRetriedAtTheNextSave) {
  Prefs prefs = OpenFile();
  std::vector<std::string> told;
  prefs.SetProblemListener([&](const std::string& problem) { told.push_back(problem); });
  // Registering a listener while nothing is wrong must not call it.
  EXPECT_TRUE(told.empty());
  std::filesystem::create_directories(file / "blocker");  // the rename over it fails
  prefs.SetInt("Gems", 5);
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.Save());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Progress cannot be saved"), std::string::npos) << told[0];
  // With the obstacle gone, the next save writes the value still held in memory; it was not set
  // again after the two failures.
  std::filesystem::remove_all(file);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(OpenFile().GetInt("Gems"), 5);
  std::filesystem::remove(file);
  // Fails, works, fails: the good save in between ends the first problem, so the total goes from
  // one message to two.
  std::filesystem::create_directories(file / "blocker");
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(told.size(), 2u) << "a new failure after a good save is told again";
}

// One way of spoiling a profile. The bytes are a std::string so that they can hold NULs.
struct Damage {
  // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
  int line;  // the line the warning names; 0 for a file that cannot be read at all
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

class PrefsDamagedFile : public PrefsFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamagedFile, IsKeptAsideNamedInOneWarningAndTheStoreStartsFromDefaults) {
  const Damage& damage = GetParam();
  WriteFile(file, damage.bytes);
  LogCapture log;
  Prefs prefs = OpenFile();
  EXPECT_TRUE(prefs.values().empty());
  const std::filesystem::path aside = file.string() + ".damaged-1";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(ReadFile(aside), damage.bytes);
  // The damaged file is moved, not copied, which leaves the name free for the next save.
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(line.rfind("warning: ", 0), 0u) << line;
  EXPECT_NE(line.find(file.string() + ":" + std::to_string(damage.line) + ":"), std::string::npos) << line;
  EXPECT_NE(line.find(aside.string()), std::string::npos) << line;

  // The game goes on: the next save writes a sound file, and a second damage never overwrites the first copy.
  prefs.SetInt("Gems", 3);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(OpenFile().GetInt("Gems"), 3);
  WriteFile(file, damage.bytes);
  // Opening is enough to set the file aside, so the returned store is dropped. The copy gets the
  // next free number, 2, because 1 is taken.
  OpenFile();
  EXPECT_EQ(ReadFile(aside), damage.bytes);
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-2"));
}

// A sound profile of 70 bytes that the two cut cases below shorten. The \s in the name stands for
// a space, as a raw one separates the fields.
const std::string kGood = "quorvex-prefs 1\ni Gems 100\ns Name Ann\\sLee\nf RestLifeTimer 12.5\nend 3\n";

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsDamagedFile,
    ::testing::Values(Damage{"empty", "", 1}, Damage{"garbage", "hello world\nthis is not it\n", 1},
                      Damage{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1},
                      Damage{"cut_mid_line", kGood.substr(0, kGood.size() - 20), 4},
                      Damage{"cut_at_line_end", kGood.substr(0, kGood.find("end")), 5},
                      Damage{"newer_version", "quorvex-prefs 2\nend 0\n", 1},
                      Damage{"bad_int", "quorvex-prefs 1\ni Gems 12x\nend 1\n", 2},
                      Damage{"int_overflow", "quorvex-prefs 1\ni Gems 2147483648\nend 1\n", 2},
                      Damage{"unknown_type", "quorvex-prefs 1\nb Flag 1\nend 1\n", 2},
                      Damage{"raw_control_byte", "quorvex-prefs 1\ns Name a\x02z\nend 1\n", 2},
                      Damage{"bad_escape", "quorvex-prefs 1\ns Name a\\q\nend 1\n", 2},
                      Damage{"duplicate_key", "quorvex-prefs 1\ni A 1\ni A 2\nend 2\n", 3},
                      Damage{"wrong_count", "quorvex-prefs 1\ni A 1\nend 2\n", 3},
                      Damage{"text_after_end", "quorvex-prefs 1\nend 0\ni A 1\n", 2},
                      Damage{"crlf_line_ends", "quorvex-prefs 1\r\nend 0\r\n", 1}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A file that is there but cannot be read is still the player's: it stays where it is, exactly as it was,
// the player is told why, and nothing is saved over it in this run.
struct Unreadable {
  const char* name;
  // Puts the obstacle at the profile's path before the store is opened.
  std::function<void(const std::filesystem::path&)> make;
  // The start of the reason in the player's message; it is matched right after the opening
  // bracket, so more text may follow it.
  const char* why;
};
void PrintTo(const Unreadable& u, std::ostream* out) {
  *out << u.name;
}
class PrefsUnreadableFile : public PrefsFile, public ::testing::WithParamInterface<Unreadable> {};

// Unlike a damaged profile, one that cannot be read is not moved aside, and saves are refused for
// as long as this store lives, even though its values can still be set in memory.
TEST_P(PrefsUnreadableFile, IsLeftInPlaceToldAndNeverSavedOver) {
  // Root bypasses permission bits, so the file would be read normally and the case would prove
  // nothing.
  if (GetParam().name == std::string("no_permission") && ::geteuid() == 0) GTEST_SKIP() << "root reads all";
  GetParam().make(file);
  LogCapture log;
  Prefs prefs = OpenFile();
  EXPECT_TRUE(prefs.values().empty());
  std::vector<std::string> told;
  // The problem arose during opening, before there was a listener, so the store has to hold it and
  // deliver it on registration.
  prefs.SetProblemListener([&](const std::string& problem) { told.push_back(problem); });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Progress cannot be read (" + std::string(GetParam().why)), std::string::npos)
      << told[0];
  prefs.SetInt("Lauched", 1);  // the fresh-install start the game then makes
  prefs.SetInt("Gems", 100);
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(told.size(), 1u) << "the refused saves are what the player was told already";
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged-1"));
  EXPECT_EQ(FilesInFolder(), 1u);
  // Leaves before the permission change below, which follows symbolic links and would act on the
  // link's target.
  if (std::filesystem::is_symlink(file)) {
    EXPECT_EQ(std::filesystem::read_symlink(file), "/proc/self/mem");
    return;
  }
  // Gives the owner access again; without it the file of the no-permission case could not be read
  // back for comparison.
  std::filesystem::permissions(file, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  // Skips the folder and the pipe. Opening a pipe for reading would block, as it has no writer.
  if (std::filesystem::is_regular_file(file)) {
    EXPECT_EQ(ReadFile(file), "quorvex-prefs 1\ni Gems 7\nend 1\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsUnreadableFile,
    ::testing::Values(Unreadable{"a_folder",
                                 [](const auto& f) { std::filesystem::create_directories(f / "inside"); },
                                 "it is a folder"},
                      Unreadable{"no_permission",
                                 [](const auto& f) {
                                   // The same bytes are expected at the end of the test, so the
                                   // two strings must be changed together.
                                   WriteFile(f, "quorvex-prefs 1\ni Gems 7\nend 1\n");
                                   std::filesystem::permissions(f, std::filesystem::perms::none);
                                 },
                                 "Permission denied"},
                      Unreadable{"a_pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                                 "it is not a plain file"},
                      // The start of a process's memory: a plain file that answers every read with EIO.
                      Unreadable{"an_io_error",
                                 [](const auto& f) { std::filesystem::create_symlink("/proc/self/mem", f); },
                                 "Input/output error"}),
    [](const ::testing::TestParamInfo<Unreadable>& info) { return std::string(info.param.name); });

// A file far larger than a profile is refused before it is read whole, and kept aside like a damaged one.
TEST_F(PrefsFile, AFileFarLargerThanAProfileIsRefusedUnreadAndKeptAside) {
  {
    // The inner scope closes the stream, so the header is flushed before the file is resized.
    std::ofstream out(file, std::ios::binary);
    out << "quorvex-prefs 1\n";
  }
  // One byte past the limit is the smallest size that must be refused. Growing a file this way
  // fills it with zero bytes without the test having to write them.
  std::filesystem::resize_file(file, FilePrefsBacking::kMaxFileBytes + 1);
  LogCapture log;
  Prefs prefs = OpenFile();
  EXPECT_TRUE(prefs.values().empty());
  EXPECT_TRUE(log.Contains("refused"));
  // The full size shows that the file was set aside whole, not cut down to the limit.
  EXPECT_EQ(std::filesystem::file_size(file.string() + ".damaged-1"), FilePrefsBacking::kMaxFileBytes + 1);
  std::vector<std::string> told;
  prefs.SetProblemListener([&](const std::string& problem) { told.push_back(problem); });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("far too large"), std::string::npos) << told[0];
  // Saving works here, unlike with an unreadable profile, because the large file has been moved
  // out of the way.
  EXPECT_TRUE(prefs.Save()) << "the game goes on saving a sound profile";
}

// A copy killed in the middle of a save leaves its temporary file; the next owner of the profile clears it.
TEST_F(PrefsFile, TemporaryFilesLeftBySavesThatNeverFinishedAreRemovedAtTheStart) {
  WriteFile(file, "quorvex-prefs 1\ni Gems 7\nend 1\n");
  // Both forms of temporary name must go, the bare suffix and the one with numbers. The third file
  // has the same kind of suffix but belongs to another name, so it must survive.
  WriteFile(file.string() + ".tmp", "half");
  WriteFile(file.string() + ".tmp-4242-9", "half");
  WriteFile(dir / "other.txt.tmp-1-1", "not ours");
  Prefs prefs = OpenFile();
  EXPECT_EQ(prefs.GetInt("Gems"), 7);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp-4242-9"));
  EXPECT_TRUE(std::filesystem::exists(dir / "other.txt.tmp-1-1"));
}

// The key table's rules: a number out of range reads as the nearest value in range, a value of the wrong
// type or not a number as the rule's default, each with one warning naming the key; keys without a rule and
// values that fit are left alone, and the file keeps every odd value as it was until the game writes that
// key.
TEST_F(PrefsFile, ValuesThatBreakTheKeyTableAreReadInRangeAndKeptInTheFile) {
  WriteFile(file,
            "quorvex-prefs 1\n"
            "i Gems 250\n"
            "s Lifes five\n"
            "i Level.007.StarsCount 9\n"
            "i Level.008.StarsCount 2\n"
            "f RestLifeTimer -40\n"
            "f Lag nan\n"
            "i Unknown -1\n"
            "i Sound -3\n"
            "end 8\n");
  // The numbers after a key are its default, its minimum and, if given, its maximum. The gems rule
  // has no maximum, so 250 passes; the star rule ends at 3, so 9 is read as 3.
  PrefsSchema schema;
  schema.AddInt("Gems", 0, 0);
  schema.AddInt("Lifes", 0, 0);
  schema.AddInt("Sound", 0, 0, 1);
  schema.AddInt("Level.*.StarsCount", 0, 0, 3);
  schema.AddFloat("RestLifeTimer", 0, 0, 1800);
  schema.AddFloat("Lag", 0.5f, 0, 1);
  {
    Prefs prefs = OpenFile();
    // Begins after the file is loaded, so it holds only what applying the table and reading
    // through it report.
    LogCapture log;
    prefs.SetSchema(schema);
    EXPECT_EQ(prefs.GetInt("Gems"), 250);
    // The default in the table wins over the one the caller passes: the answer is 0, not -7.
    EXPECT_EQ(prefs.GetInt("Lifes", -7), 0);
    EXPECT_EQ(prefs.GetInt("Level.007.StarsCount"), 3);
    EXPECT_EQ(prefs.GetInt("Level.008.StarsCount"), 2);
    EXPECT_EQ(prefs.GetFloat("RestLifeTimer", 5), 0);
    EXPECT_EQ(prefs.GetFloat("Lag", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetInt("Unknown"), -1);
    EXPECT_EQ(prefs.GetInt("Sound", 1), 0);
    // One each for the lives, the stars of level 007, the timer, the lag and the sound. The list
    // below has six texts because two of them belong to the level 007 warning.
    ASSERT_EQ(log.lines().size(), 5u);
    for (const char* key : {"\"Lifes\" holds a text where an int belongs", "\"Level.007.StarsCount\" holds 9",
                            "read as 3", "\"RestLifeTimer\" holds -40", "\"Sound\" holds -3", "\"Lag\""})
      EXPECT_TRUE(log.Contains(key)) << key;
    prefs.SetInt("Sound", 1);  // the game's own write replaces the odd value
    ASSERT_TRUE(prefs.Save());
  }
  // Opened without the table, so the reads show what the file really holds: 9 and -40 are still
  // there, although the first store read them as 3 and 0.
  Prefs again = OpenFile();
  EXPECT_EQ(again.GetString("Lifes"), "five");
  EXPECT_EQ(again.GetInt("Level.007.StarsCount"), 9);
  EXPECT_EQ(again.GetFloat("RestLifeTimer"), -40);
  EXPECT_EQ(again.GetInt("Sound"), 1);
}

// The star needs at least one digit, so an empty gap does not match, and a rule has to cover the
// whole key: a trailing letter or an extra digit is enough to reject it.
TEST(PrefsSchema, AStarInARuleKeyStandsForDigits) {
  EXPECT_TRUE(PrefKeyMatches("Score*", "Score7"));
  EXPECT_TRUE(PrefKeyMatches("Level.*.StarsCount", "Level.1000.StarsCount"));
  EXPECT_FALSE(PrefKeyMatches("Score*", "Score"));
  EXPECT_FALSE(PrefKeyMatches("Score*", "Score7x"));
  EXPECT_FALSE(PrefKeyMatches("Level.*.StarsCount", "Level..StarsCount"));
  EXPECT_TRUE(PrefKeyMatches("Gems", "Gems"));
  EXPECT_FALSE(PrefKeyMatches("Gems", "Gems2"));
}

// Every save writes one consistent set: each key carries the same counter.
constexpr int kCrashKeys = 40;

// Stores 121 entries, the counter and three for each of the 40 indexes. The texts differ in length
// and letter by index, and each ends in the counter, so a mix of two saves or a truncated text
// shows up.
void WriteCounterSet(Prefs& prefs, int counter) {
  prefs.SetInt("counter", counter);
  for (int k = 0; k < kCrashKeys; ++k) {
    std::string id = std::to_string(k);
    prefs.SetInt("int " + id, counter);
    prefs.SetFloat("float " + id, static_cast<float>(counter) + 0.25f);
    prefs.SetString("text " + id,
                    std::string(100 + k, static_cast<char>('a' + k % 26)) + "\n#" + std::to_string(counter));
  }
}

// Checks that the set is complete and consistent and returns its counter, or -1.
int CounterOfConsistentSet(const Prefs& prefs) {
  // The exact size catches missing and surplus keys before any value is compared.
  if (prefs.values().size() != 1 + 3 * kCrashKeys) return -1;
  int counter = prefs.GetInt("counter", -1);
  for (int k = 0; k < kCrashKeys; ++k) {
    std::string id = std::to_string(k);
    std::string text =
        std::string(100 + k, static_cast<char>('a' + k % 26)) + "\n#" + std::to_string(counter);
    if (prefs.GetInt("int " + id, -1) != counter || prefs.GetFloat("float " + id) != counter + 0.25f ||
        prefs.GetString("text " + id) != text)
      return -1;
  }
  return counter;
}

// Matches by prefix, so temporary names with and without numbers both count.
int TemporaryFilesOf(const std::filesystem::path& file) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    count += entry.path().filename().string().starts_with(file.filename().string() + ".tmp") ? 1 : 0;
  return count;
}

// Body of the forked child. It must not return, or the child would carry on with the parent's
// test; _exit also skips exit handlers and the flushing of stdio buffers inherited from the
// parent.
[[noreturn]] void SaveForeverAndSignalAfterTheFirstSave(const std::filesystem::path& file, int readyFd) {
  Prefs prefs(std::make_shared<FilePrefsBacking>(file));
  // Carries on from the saved counter, so the numbers keep rising from one round to the next.
  int counter = prefs.GetInt("counter");
  const pid_t parent = ::getppid();
  // An orphaned process gets a new parent, so the changed id ends the loop if the test process
  // dies. The limit on saves bounds it in any case.
  for (int saves = 0; saves < 1000000 && ::getppid() == parent; ++saves) {
    WriteCounterSet(prefs, ++counter);
    if (!prefs.Save()) ::_exit(3);
    // Sent only after a save has returned success, so the parent knows that at least one new set
    // is complete before it kills.
    if (saves == 0 && ::write(readyFd, "x", 1) != 1) ::_exit(4);
  }
  ::_exit(0);
}

TEST_F(PrefsFile, AWriterKilledInTheMiddleOfSavesLeavesACompleteOldOrNewSet) {
  {
    Prefs prefs = OpenFile();
    WriteCounterSet(prefs, 0);
    // Counter 0 is the base the first round must exceed.
    ASSERT_TRUE(prefs.Save());
  }
  // The fixed seed repeats the same delays on each run, but where the kill lands still depends on
  // scheduling.
  Random random(20261223);
  int lastCounter = 0, killedMidSave = 0;
  for (int round = 0; round < 200; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveForeverAndSignalAfterTheFirstSave(file, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end by now, so a child that dies early makes this return
    // 0 instead of blocking forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer died before its first save in round " << round;
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(random.Range(0, 4000)));
    // The random pause of up to 4000 microseconds lets the kill fall at different points of the
    // writer's loop.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waits until the writer is really gone, so nothing changes the folder while it is inspected,
    // and no zombie stays behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if the child left through one of its own exit codes, for example after a failed save.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own in round " << round;
    // Has to be counted before the store is opened, because opening removes the leftovers.
    killedMidSave += TemporaryFilesOf(file) > 0 ? 1 : 0;

    LogCapture log;
    Prefs after = OpenFile();
    ASSERT_FALSE(log.Contains("warning")) << "round " << round << ": " << log.lines().front();
    int counter = CounterOfConsistentSet(after);
    ASSERT_GE(counter, 0) << "round " << round << ": an inconsistent set was read";
    // If the last round ended at 17, the child read 17 and signalled after saving 18. Reading 17
    // again would mean that a finished save had vanished, so equality is a failure too.
    ASSERT_GT(counter, lastCounter) << "round " << round << ": a completed save was lost";
    lastCounter = counter;
  }
  // Only the file and its lock: nothing was ever taken for damaged, and the last reader cleared what the
  // killed writer left.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(entry.path() == file || entry.path() == PrefsLockPath(file)) << entry.path();
  // Reported, not asserted, as the number depends on timing.
  RecordProperty("rounds_killed_mid_save", killedMidSave);
  std::printf("writer killed with a temporary file present in %d of 200 rounds; last counter %d\n",
              killedMidSave, lastCounter);
}

// Remembers both variables before a test changes them and restores them afterwards, since the
// environment is shared by all tests in the process.
class UserDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    Remember("XDG_DATA_HOME");
    Remember("HOME");
  }
  void TearDown() override {
    // An unset variable and an empty one are different states, so one that had no value is removed
    // again, not set to an empty text.
    for (auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    SetLogToStderr(true);
  }
  void Remember(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    // Copies the text, because the pointer from getenv may no longer be valid after a later
    // setenv.
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  TempDir dir;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(UserDataFolder, ComesFromTheOverrideThenXdgDataHomeThenHomeAndIsCreated) {
  ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  ::setenv("HOME", (dir / "home").c_str(), 1);
  // A folder passed in is used as it stands and beats both variables, while the variables only
  // give a base to which subfolders are added.
  EXPECT_EQ(UserDataDir(dir / "given"), dir / "given");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "given"));
  EXPECT_EQ(UserDataDir(), dir / "xdg" / "quorvex");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "quorvex"));
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_EQ(UserDataDir(), dir / "home" / ".local" / "share" / "quorvex");
  ::unsetenv("XDG_DATA_HOME");
  // With the variable unset the result is the same as with a relative path in it: both fall back
  // to the home folder.
  EXPECT_EQ(UserDataDir(), dir / "home" / ".local" / "share" / "quorvex");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / ".local" / "share" / "quorvex"));
}

TEST_F(UserDataFolder, IsNothingWhenItCannotBeFoundOrMade) {
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  LogCapture log;
  EXPECT_FALSE(UserDataDir());
  WriteFile(dir / "plain-file", "x");
  // No folder can be made beneath a plain file, so creation fails even though the path was given
  // explicitly.
  EXPECT_FALSE(UserDataDir(dir / "plain-file" / "sub"));
  // One line for each of the two failures.
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace qv
