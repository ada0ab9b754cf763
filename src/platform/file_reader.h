#pragma once
// Reading a file the game did not necessarily make (the preference file, the reminders, a level text, the
// settings): only a regular file is read, and only up to a size the caller names, so a pipe, a device or a
// folder in its place never hangs or floods the game. Opened without blocking, so a pipe cannot stall the
// open.
#include <cstdint>
#include <filesystem>
#include <string>

namespace qv {

struct FileRead {
  enum class Outcome { Text, Missing, Unreadable, TooLarge } outcome = Outcome::Missing;
  std::string text;    // the whole file, for Text
  std::string reason;  // why, for Unreadable and TooLarge, in words that fit in a sentence
};

// The whole file, unless it is missing, no regular file, unreadable or larger than `maxBytes`.
FileRead ReadRegularFile(const std::filesystem::path& file, uintmax_t maxBytes);

}  // namespace qv
