#include "platform/sdl/png_encode.h"

#include <SDL_image.h>

namespace qv {
namespace {

// An SDL stream that appends what is written to a string.
size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}

Sint64 StringSize(SDL_RWops* stream) {
  return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

// The encoder only writes forward; telling where it is is all the seeking it needs.
Sint64 StringSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  if (whence == RW_SEEK_CUR && offset == 0) return StringSize(stream);
  if (whence == RW_SEEK_END && offset == 0) return StringSize(stream);
  return -1;
}

size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

int CloseStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

std::optional<std::string> EncodePng(SDL_Surface* surface, std::string& error) {
  std::string bytes;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    error = SDL_GetError();
    return std::nullopt;
  }
  stream->size = StringSize;
  stream->seek = StringSeek;
  stream->read = NoRead;
  stream->write = AppendToString;
  stream->close = CloseStream;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &bytes;
  const int rc = IMG_SavePNG_RW(surface, stream, 1);  // closes the stream
  if (rc != 0 || bytes.empty()) {
    error = rc != 0 ? IMG_GetError() : "the encoder wrote nothing";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace qv
