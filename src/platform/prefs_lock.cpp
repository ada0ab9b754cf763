#include "platform/prefs_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#ifdef __EMSCRIPTEN__
extern "C" int qv_web_owns_profile(void);  // web/library_quorvex.js
#endif

namespace qv {
namespace {

struct Held {
  std::weak_ptr<PrefsFileLock> lock;
  pid_t owner = 0;  // a forked child inherits the table but not the right to the lock
};

std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Held>& Table() {
  static std::map<std::string, Held> table;
  return table;
}

std::string KeyOf(const std::filesystem::path& lockFile) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(lockFile, ec);
  return (ec ? lockFile : absolute).lexically_normal().string();
}

}  // namespace

std::filesystem::path PrefsLockPath(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

std::shared_ptr<PrefsFileLock> PrefsFileLock::Acquire(const std::filesystem::path& file) {
  const std::filesystem::path lockFile = PrefsLockPath(file);
  std::lock_guard<std::mutex> guard(TableMutex());
  Held& held = Table()[KeyOf(lockFile)];
  if (auto shared = held.lock.lock(); shared && held.owner == ::getpid()) return shared;

  std::shared_ptr<PrefsFileLock> lock(new PrefsFileLock());
  held = {lock, ::getpid()};
  lock->madeHere_ = true;
  // Never through a link (it could make or open a file anywhere) nor on a device or a pipe planted there:
  // what stands at the name is looked at before it is opened, as opening a device may already act on it.
  if (struct stat planted{}; ::lstat(lockFile.c_str(), &planted) == 0 && !S_ISREG(planted.st_mode)) {
    lock->failure_ = "cannot use " + lockFile.string() + ": " +
                     (S_ISLNK(planted.st_mode) ? "it is a link, not a file of the game's" : "it is not a plain file");
    return lock;
  }
  lock->fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (lock->fd_ < 0) {
    lock->failure_ =
        "cannot open " + lockFile.string() + ": " +
        (errno == ELOOP ? std::string("it is a link, not a file of the game's") : std::strerror(errno));
    return lock;
  }
  if (struct stat info{}; ::fstat(lock->fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    lock->failure_ = "cannot use " + lockFile.string() + ": it is not a plain file";
    ::close(lock->fd_);
    lock->fd_ = -1;
    return lock;
  }
  int status;
  do {
    status = ::flock(lock->fd_, LOCK_EX | LOCK_NB);
  } while (status != 0 && errno == EINTR);
#ifdef __EMSCRIPTEN__
  // Each browser tab has its own copy of the files, so a file lock keeps no other tab out: the browser's own
  // lock on the profile, which one tab holds at a time, says who owns it.
  if (status == 0 && !qv_web_owns_profile()) {
    status = -1;
    errno = EWOULDBLOCK;
  }
#endif
  if (status == 0) {
    lock->state_ = State::Owned;
  } else if (errno == EWOULDBLOCK) {
    lock->state_ = State::TakenBy;
  } else {
    lock->failure_ = "cannot lock " + lockFile.string() + ": " + std::strerror(errno);
  }
  return lock;
}

PrefsFileLock::~PrefsFileLock() {
  // Closing the last descriptor lets go of the lock; the lock file itself stays, so that no copy can lock a
  // file another has just removed.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv
