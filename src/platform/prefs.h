#pragma once
// The preference store: ints, floats and strings by key, each read with a default, written to its backing
// only by an explicit Save(). Values set but not saved are lost when the process dies.
//
// Two backings: memory (tests, `sim --prefs :memory:`) and one text file in the user's data folder. The file
// is replaced atomically on every save (written to a temporary file of its own, "<file>.tmp-<pid>-<n>",
// flushed, synced, renamed over the file, folder synced), so a crash or power loss leaves either the old or
// the new set of values.
//
// The file is the player's property, so the store is careful with it:
// - One running copy of the game owns it (an advisory lock on "<file>.lock" for the life of the process). A
//   second copy reads it but never saves over it, and neither does a copy that cannot make the lock at all (a
//   folder in its place, no permission, a read-only mount). The owner removes the temporary files that a
//   killed copy left behind.
// - Saves go through WriteFileSafely (platform/file_writer.h): a link at the file is followed, anything but a
//   regular file is never replaced, and a set too large for the next start to read (kMaxFileBytes) is not
//   saved at all, so the last one that fits stays.
// - Only a file that cannot be parsed, or one far larger than any profile (refused before it is read), counts
//   as damaged: it is moved aside to "<file>.damaged-<n>" (never deleted), named in one warning line, and the
//   store starts from defaults.
// - A file that is there but cannot be read (no permission, a folder in its place, an I/O error) is left
//   exactly where it is: the store starts from defaults and saves nothing, so a fresh profile never replaces
//   the player's.
// - A failed save (disk full, read-only folder) keeps the old file and is retried at the next save.
// Each of these is told to the problem listener once, in words for the player (the game shows it on screen).
//
// File format, one entry a line, sorted by key:
//   quorvex-prefs 1
//   <type> <key> <value>        type is i (int32), f (float) or s (string)
//   end <number of entries>
// Keys and values are escaped so that neither holds a raw space or control character: "\\" for a backslash,
// "\s" space, "\n" newline, "\r" carriage return, "\t" tab, "\xHH" any other byte below 0x20 and 0x7f. Bytes
// from 0x80 up pass as they are, so UTF-8 text stays readable. Floats are written in the shortest form that
// reads back to the same value. The closing line lets a reader tell a complete file from a cut-off one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs_schema.h"

namespace qv {

class PrefsFileLock;

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Where saved values live between runs of a store.
class PrefsBacking {
 public:
  virtual ~PrefsBacking() = default;
  // The values last saved, or an empty set when there are none or they could not be read.
  virtual PrefMap Load() = 0;
  // Makes these values the saved set; false (with a log line) when that failed and the old set still stands.
  virtual bool Save(const PrefMap& values) = 0;
  // What went wrong in the last Load or Save, in words for the player; empty when it went well.
  virtual std::string lastProblem() const { return {}; }
};

// Keeps the saved set in memory. Share one between two stores to model a restart of the game.
class MemoryPrefsBacking : public PrefsBacking {
 public:
  PrefMap Load() override { return saved_; }
  bool Save(const PrefMap& values) override {
    saved_ = values;
    ++saveCount_;
    return true;
  }
  const PrefMap& saved() const { return saved_; }
  int saveCount() const { return saveCount_; }

 private:
  PrefMap saved_;
  int saveCount_ = 0;
};

// One text file, in the format and with the care described above.
class FilePrefsBacking : public PrefsBacking {
 public:
  // A file larger than this is no profile (a full one is some tens of KiB): it is neither read nor written.
  static constexpr uintmax_t kMaxFileBytes = 4u << 20;

  explicit FilePrefsBacking(std::filesystem::path file);
  ~FilePrefsBacking() override;
  PrefMap Load() override;
  bool Save(const PrefMap& values) override;
  std::string lastProblem() const override { return problem_; }
  const std::filesystem::path& file() const { return file_; }
  // Why saves are refused for the life of this backing (another copy owns the file, or it could not be
  // read); empty while they are tried.
  const std::string& savesRefused() const { return savesRefused_; }

 private:
  void TakeOwnership();
  void RemoveStaleTemporaryFiles() const;
  PrefMap KeepAside(const std::string& where, const std::string& reason, const std::string& forPlayer);
  PrefMap LeaveInPlace(const std::string& reason);

  std::filesystem::path file_;
  std::shared_ptr<PrefsFileLock> lock_;
  std::string problem_;
  std::string savesRefused_;
  std::string refusedProblem_;  // the words for the player that go with savesRefused_
};

// The text form of a set of values and its reader; the reader names the first bad line.
std::string SerializePrefs(const PrefMap& values);
struct PrefsParseError {
  int line = 0;
  std::string reason;
};
std::variant<PrefMap, PrefsParseError> ParsePrefs(std::string_view text);

class Prefs {
 public:
  // An in-memory store with its own backing, empty at the start.
  Prefs();
  explicit Prefs(std::shared_ptr<PrefsBacking> backing);
  // One store per backing: a copy would save over the other's values.
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  Prefs(Prefs&&) = default;
  Prefs& operator=(Prefs&&) = default;
  // ":memory:" gives an in-memory store; anything else is the path of the preference file.
  static std::unique_ptr<Prefs> Open(std::string_view where);

  // A read of a missing key, or of a key that holds another type, returns the default.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // A write replaces the key's value and its type.
  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  void DeleteKey(std::string_view key);
  void DeleteAll() {
    values_.clear();
    readAs_.clear();
  }
  // Writes every value to the backing; false (with a log line) when the write failed. A failure is told to
  // the problem listener once, until a save succeeds again.
  bool Save();

  // Told, once each, what the player should know about the store: that progress cannot be read or saved,
  // and why. A problem found when the store was opened is told as soon as a listener is set.
  void SetProblemListener(std::function<void(const std::string&)> listener);

  // The expected type and range of keys (the profile key table). Entries already read that break a rule get
  // one warning naming the key and are read differently, never changed: a number out of range reads as the
  // nearest value in range, anything else (a text where a number belongs, not a number) as the rule's
  // default. The file keeps what it holds until the game writes the key; see PrefsSchema.
  void SetSchema(PrefsSchema schema);

  const PrefMap& values() const { return values_; }
  PrefsBacking& backing() const { return *backing_; }

 private:
  void Set(std::string_view key, PrefValue value);
  // What a read of the key sees: the value read in place of an odd stored one, the stored one, or null.
  const PrefValue* Read(std::string_view key) const;
  void Tell(const std::string& problem);

  std::shared_ptr<PrefsBacking> backing_;
  PrefMap values_;
  PrefMap readAs_;  // what reads see in place of stored values that break their rule
  PrefsSchema schema_;
  std::function<void(const std::string&)> listener_;
  std::string untold_;    // a problem found before a listener was set
  std::string lastTold_;  // the problem told last (a refused save repeats it untold); cleared by a good save
};

// The folder for the player's data: the override when it is not empty, else $XDG_DATA_HOME/quorvex (when that
// is an absolute path), else ~/.local/share/quorvex (when HOME is an absolute path). Created when missing;
// nothing (with a log line) when no folder can be found or made.
std::optional<std::filesystem::path> UserDataDir(const std::filesystem::path& override = {});

}  // namespace qv
