#pragma once
// Writing a file the player keeps (a replay, a level of their own) so that a crash or a full disk leaves the
// old file or the new one, never a broken one: a private temporary file beside it, flushed, renamed over it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Writes `text` to `path` (making its folder); what went wrong in words, or nothing. Something that is not a
// regular file in the way is left alone and reported.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace qv
