/*
 * Opens the path once and asks every later question of the descriptor, so the file that was
 * checked is the file that is read. Type and size are judged before the first byte is read, then
 * the content is gathered in chunks. Failure builds the Unreadable and TooLarge results and closes
 * the descriptor on the way out.
 */
#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv {
namespace {

// The reason arrives ready made, so the close cannot disturb the errno it was built from; a
// negative fd means there is nothing to close.
FileRead Failure(FileRead::Outcome outcome, std::string reason, int fd) {
  if (fd >= 0) ::close(fd);
  FileRead read;
  read.outcome = outcome;
  read.reason = std::move(reason);
  return read;
}

// Whole MiB as such ("1 MiB", the limits), others to a tenth ("1.9 MiB"), so a file past a limit never reads
// as the limit itself.
std::string SizeText(uintmax_t bytes) {
  // 1048576 bytes give "1 MiB", while one byte more gives "1.0 MiB".
  if (bytes < (1u << 20)) return std::to_string(bytes) + " bytes";
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1u << 20));
  return text;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, uintmax_t maxBytes) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return Failure(FileRead::Outcome::Unreadable, std::strerror(errno), -1);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Failure(FileRead::Outcome::Unreadable, std::strerror(errno), fd);
  if (S_ISDIR(info.st_mode)) return Failure(FileRead::Outcome::Unreadable, "it is a folder, not a file", fd);
  if (!S_ISREG(info.st_mode)) return Failure(FileRead::Outcome::Unreadable, "it is not a plain file", fd);
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    return Failure(FileRead::Outcome::TooLarge,
                   SizeText(static_cast<uintmax_t>(info.st_size)) + ", more than the " + SizeText(maxBytes) +
                       " such a file may hold",
                   fd);
  }
  FileRead read;
  read.outcome = FileRead::Outcome::Text;
  char buffer[16384];
  // A file of exactly maxBytes gets one more read, which returns 0 and ends the loop; one byte
  // more ends it as too large.
  while (read.text.size() <= maxBytes) {  // the file may grow while it is read
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure(FileRead::Outcome::Unreadable, std::strerror(errno), fd);
    if (n == 0) break;
    read.text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (read.text.size() > maxBytes)
    return Failure(FileRead::Outcome::TooLarge, "it grew past " + SizeText(maxBytes) + " while it was read",
                   -1);
  return read;
}

}  // namespace qv
