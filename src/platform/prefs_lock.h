#pragma once
// Who owns a preference file: an advisory lock on "<file>.lock", held for as long as a store of this process
// uses the file. Two copies of the game on one profile would otherwise save over each other; the copy that
// finds the lock taken plays on without saving.
//
// Stores of one process share the lock (a restart modelled in a test, the map and game scenes), so only
// another process is kept out. The lock goes when the last store of this process lets go of it, or when the
// process ends in any way, a crash included.
#include <filesystem>
#include <memory>
#include <string>

namespace qv {

class PrefsFileLock {
 public:
  enum class State {
    Owned,     // this process owns the file: it may save
    TakenBy,   // another process holds the lock
    Unlocked,  // no lock could be made (a read-only folder, say): saves are tried all the same
  };

  // Takes, or shares, the lock of `file`.
  static std::shared_ptr<PrefsFileLock> Acquire(const std::filesystem::path& file);
  ~PrefsFileLock();
  PrefsFileLock(const PrefsFileLock&) = delete;
  PrefsFileLock& operator=(const PrefsFileLock&) = delete;

  State state() const { return state_; }
  // Why there is no lock (State::Unlocked), for the log.
  const std::string& failure() const { return failure_; }
  // True only for the store that made the lock, not for those that share it: that one clears up.
  bool madeHere() const { return madeHere_; }

 private:
  PrefsFileLock() = default;
  int fd_ = -1;
  State state_ = State::Unlocked;
  std::string failure_;
  bool madeHere_ = false;
};

// "<file>.lock".
std::filesystem::path PrefsLockPath(const std::filesystem::path& file);

}  // namespace qv
