/*
 * Writes to a uniquely named sibling of the target, syncs it, then renames it into place. Failures
 * up to and including the rename return words and leave the target's old content.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv {

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  static int writeNumber = 0;
  std::filesystem::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writeNumber);
  auto failed = [&](const char* step) -> std::optional<std::string> {
    // The message is built before unlink, which could overwrite errno.
    std::string why = std::string(step) + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return why;
  };
  std::error_code ec;
  // A folder that cannot be made is not reported here; the open below then fails.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
    return std::string("something that is not a file is in the way");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return failed("open");
  // write may take only part: 60 of 100 bytes leaves 40 for the next pass.
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return failed("write");
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return failed("write");
  }
  if (::close(fd) != 0) return failed("close");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return failed("rename");
  return std::nullopt;
}

}  // namespace qv
