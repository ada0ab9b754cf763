#pragma once
// The one way the game writes a file of its own (the preference file, the reminders, screenshots, replays,
// the editor's levels and its autosave): the bytes go into a private temporary file beside the target, made
// with an exclusive create (so no link or file planted under that name is ever opened), flushed to the disk,
// then renamed over the target, and the folder is synced. A crash, a kill or a full disk leaves the old file
// or the new one, never a cut-off one, and a failed write leaves no temporary file behind.
//
// What the game replaces must be its own: a device node, a pipe, a socket or a folder at the target is
// refused, never replaced. A symbolic link at the target is followed (a player who keeps the profile in a
// synced folder through a link keeps it there), so the file it points to is written, and the link stays; a
// link that leads to nothing is refused, as it could make a file anywhere.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

struct FileWriteResult {
  bool ok = false;
  // When it failed: the failing step and why ("no space left on device", "it is a device, not a file"),
  // short enough to put in a sentence for the player; the log line names the file as well.
  std::string reason;
  explicit operator bool() const { return ok; }
};

struct FileWriteOptions {
  // The permissions of a file made new (a replaced file keeps its own).
  mode_t newFileMode = 0644;
  // The first part of the temporary file's name: "<name>.tmp-<pid>-<n>" by default.
  std::string temporaryTag = ".tmp";
  // Make the target's folder first when it is not there yet (a replay or a level saved into a new folder).
  bool makeFolder = false;
};

// Makes `bytes` the whole content of `target` as described above. A failure is logged as a warning that
// names the file.
FileWriteResult WriteFileSafely(const std::filesystem::path& target, std::string_view bytes,
                                const FileWriteOptions& options = {});

// Where a write of `target` lands: the target itself, or the file its symbolic links lead to (followed up to
// a limit; a relative link is taken from the link's own folder). Empty with `reason` set when the links go
// round in a circle or too deep.
std::filesystem::path ResolveWriteTarget(const std::filesystem::path& target, std::string& reason);

// Why `target` may not be replaced (it exists and is no regular file), in words for the player; empty when it
// may (a regular file, or nothing there yet).
std::string WhyNotReplaceable(const std::filesystem::path& target);

// A new, empty folder of this process's own under the system's temporary folder, named "<tag>-XXXXXX" with
// a random end (mkdtemp): never a folder or a link another user planted under a name we could be expected to
// use. Empty, with the failure logged as a warning, when none could be made.
std::filesystem::path MakePrivateTemporaryFolder(std::string_view tag);

}  // namespace qv
