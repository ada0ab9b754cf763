#pragma once
// Cutting UTF-8 text to a number of bytes without splitting a character.
#include <cstddef>
#include <string_view>

namespace qv {

// The longest start of `text` of at most `maxBytes` bytes that ends at a character's edge.
inline std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a continuation byte
  return text.substr(0, end);
}

}  // namespace qv
