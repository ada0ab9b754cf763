#pragma once
// A picture as the bytes of a PNG file, made in memory, so that the file itself is written by the game's safe
// writer (platform/file_writer.h) and a full disk or a planted link never meets a half-made picture.
#include <SDL.h>

#include <optional>
#include <string>

namespace qv {

// The PNG bytes of the surface; nothing, with the reason in `error`, when it could not be encoded.
std::optional<std::string> EncodePng(SDL_Surface* surface, std::string& error);

}  // namespace qv
