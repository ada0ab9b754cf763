#pragma once
// The checks each fuzz target runs on one input. They live here, not in the targets, so that the robustness
// tests replay the kept corpus through the very same checks in every build (also without clang).
//
// A check returns what is wrong with the reader's result, or an empty string; the fuzz targets abort on a
// non-empty answer so libFuzzer keeps the input, the tests report it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::fuzz {

// Reads the bytes as a level text with the game's reader and with the level check, from the model's start
// values each time: neither may crash, the level model must stay inside its ranges (at most five colours
// under keys 0..n-1, cell codes 0..9, moves never below 0), a stop must name a line of the text, the check
// lists its problems in line order and gives the same answer twice.
std::string CheckLevelReader(std::string_view text);

// Parses the bytes as a preference file: no crash; a file that parses writes back to a text that parses to
// the same text again (writing is stable), and an error names a line of the text.
std::string CheckPrefsReader(std::string_view text);

// Reads the bytes as the reminders file: no crash or exception; every reminder kept has texts within the
// cap; what is kept writes back to a file that reads as the same reminders, and writing that again gives the
// same text.
std::string CheckRemindersReader(std::string_view text);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace qv::fuzz
