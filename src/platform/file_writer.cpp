/*
 * Replaces a file's content in one step by writing a temporary file and renaming it over the
 * target. WriteFileSafely drives the rest: links are resolved first, the place they lead to is
 * checked, and only then is anything created there. The temporary file sits in the target's own
 * folder because a rename cannot cross file systems. Helpers report failure through errno, so it
 * has to be read before another system call changes it.
 */
#include "platform/file_writer.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#include "platform/log.h"

namespace qv {
namespace {

constexpr int kMaxLinkHops = 40;         // as the kernel's own limit for a path
constexpr int kMaxTemporaryNames = 100;  // names tried when another file already holds one

// The process id keeps two processes apart and this count keeps two writes of one process apart;
// it is atomic so that threads never draw the same number.
std::atomic<unsigned> temporaryNumber{0};

std::string ErrnoText(int error) {
  return std::strerror(error);
}

// A write may take only part of the data, so the loop drops what was taken and goes on with the
// rest. On false, errno tells the cause.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;  // a write that takes nothing and says nothing: the disk has no room
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A bare name such as "notes.txt" has an empty parent path, which cannot be opened as a folder, so
// "." takes its place.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// Opens a temporary file of our own beside `target`: a fresh name, made here and now, never a link.
int CreateTemporary(const std::filesystem::path& target, const FileWriteOptions& options,
                    std::filesystem::path& made) {
  // With the default tag, process 4321 writing "notes.txt" first tries "notes.txt.tmp-4321-1".
  // Only a name already taken leads to another try; success or a different error returns at once,
  // with `made` holding the name used.
  for (int attempt = 0; attempt < kMaxTemporaryNames; ++attempt) {
    made = target;
    made += options.temporaryTag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaryNumber);
    int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, options.newFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// A replaced file keeps its permissions and, where we may give it, its owner.
void KeepAttributesOf(const std::filesystem::path& target, int fd) {
  struct stat old {};
  // With no old file there is nothing to copy, and the new one keeps the mode it was created with.
  if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  (void)::fchmod(fd, old.st_mode & 07777);
  if (::geteuid() == 0) (void)::fchown(fd, old.st_uid, old.st_gid);
}

// The rename changes the folder's entry, which syncing the file itself does not cover. A failure
// here is only logged, as the new content is already in place; EINVAL means the folder cannot be
// synced at all.
void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& target) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  if (::fsync(dir) != 0 && errno != EINVAL)
    LogWarning("file: wrote " + target.string() + " but could not sync its folder: " + ErrnoText(errno));
  ::close(dir);
}

FileWriteResult Failure(const std::filesystem::path& target, std::string reason) {
  LogWarning("file: cannot write " + target.string() + ": " + reason);
  return {false, std::move(reason)};
}

}  // namespace

std::filesystem::path ResolveWriteTarget(const std::filesystem::path& target, std::string& reason) {
  std::filesystem::path at = target;
  // Hop 0 looks at the target itself, so up to 40 links are followed and the 41st look must find
  // something that is no link.
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the text is built from the returned length.
    ssize_t n = ::readlink(at.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) {
      reason = "cannot read the link " + at.string() + ": " + ErrnoText(errno);
      return {};
    }
    std::filesystem::path next(std::string(buffer, static_cast<size_t>(n)));
    // A link "saves/a" that holds "../b" leads to "saves/../b".
    at = next.is_absolute() ? next : FolderOf(at) / next;
  }
  reason = "its links go round in a circle or too deep";
  return {};
}

std::string WhyNotReplaceable(const std::filesystem::path& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  return "it is " + KindOf(info.st_mode) + ", not a file of the game's";
}

FileWriteResult WriteFileSafely(const std::filesystem::path& requested, std::string_view bytes,
                                const FileWriteOptions& options) {
  if (options.makeFolder && requested.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(requested.parent_path(), ec);  // a failure shows at the create below
  }
  std::string reason;
  const std::filesystem::path target = ResolveWriteTarget(requested, reason);
  if (target.empty()) return Failure(requested, reason);
  // A link is followed to a file that is there; one that leads nowhere could make a file anywhere.
  std::error_code missing;
  if (target != requested && !std::filesystem::exists(target, missing))
    return Failure(requested, "it is a link to " + target.string() + ", which is not there");
  if (std::string why = WhyNotReplaceable(target); !why.empty()) return Failure(requested, why);

  std::filesystem::path temporary;
  int fd = CreateTemporary(target, options, temporary);
  if (fd < 0) return Failure(requested, "cannot make a file in its folder: " + ErrnoText(errno));
  KeepAttributesOf(target, fd);
  // The error comes in as an argument because close and unlink may overwrite errno before the
  // message is built.
  auto abandon = [&](const char* step, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return Failure(requested, std::string(step) + ": " + ErrnoText(error));
  };
  if (!WriteAll(fd, bytes)) return abandon("write", errno);
  // The bytes must be on the disk before the rename, or a crash could leave the target's name on a
  // file whose content never arrived.
  if (::fsync(fd) != 0) return abandon("flush to disk", errno);
  int closed = ::close(fd);
  // The descriptor is given up even when close reports an error, so abandon must not close it
  // again.
  fd = -1;
  if (closed != 0) return abandon("close", errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon("rename", errno);
  SyncFolder(FolderOf(target), requested);
  return {true, {}};
}

std::filesystem::path MakePrivateTemporaryFolder(std::string_view tag) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (std::string(tag) + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside `pattern`, which therefore holds the real folder name on
  // success.
  if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  LogWarning("file: cannot make a folder of our own under " + base.string() + ": " + ErrnoText(errno));
  return {};
}

}  // namespace qv
