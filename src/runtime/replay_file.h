#pragma once
// A replay: one played level as its seed and inputs, and the small text file that keeps it (format in the
// README, "Replays"). Everything a level reads at its start is in it: the generator's state, the loop's
// clock, what the input carried in, the profile values the level reads, and the text of the level (by its
// hash, so a replay of a level whose text has changed since is refused rather than played wrong). Then, frame
// by frame, each frame's length and what the player fed the input before it; last, the hash of the level's
// state at the end, which a playback must reach.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace qv::runtime {

// Version 2 adds the level's own text, for a level that is not in the pack (one of the player's); a replay of
// a pack level is still written as version 1.
inline constexpr int kReplayVersion = 2;
// The longest level text a replay carries (a level text is some 1.6 KB).
inline constexpr size_t kMaxReplayLevelText = 64 * 1024;

// One thing fed between two frames: an input event, or a button pressed by name (the sim's `click`).
struct ReplayEvent {
  InputEvent input{InputEvent::Down, {}, Key::Escape};
  std::string click;  // set: the button of this path was clicked
  bool operator==(const ReplayEvent& other) const;
};

struct ReplayFrame {
  float delta = 0;                  // the frame's length as the loop was given it
  std::vector<ReplayEvent> events;  // fed before the frame ran, in order
  bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
  int32_t level = 0;
  uint64_t levelHash = 0;  // of the level text the recording played
  // The level text itself, for a level that is not in the pack (the editor's and the player's own levels):
  // such a replay plays anywhere, the level with it.
  std::optional<std::string> levelText;
  Random::State random;
  double time = 0, fixedTime = 0, accumulator = 0;
  InputCarry input;
  float screenWidth = 0, screenHeight = 0;  // the screen the pointer positions are in
  PrefMap prefs;                            // the profile values the level reads
  std::vector<ReplayFrame> frames;
  uint64_t finalHash = 0;  // the level's state hash after the last frame
};

// 64-bit FNV-1a: the level text's hash and the state hash.
uint64_t Fnv1a64(std::string_view bytes);
// 16 lower-case hex digits.
std::string HashText(uint64_t hash);

std::string WriteReplayText(const Replay& replay);
// The replay, or what is wrong with the text in words for the player ("line 7: ...").
std::variant<Replay, std::string> ReadReplayText(std::string_view text);

// Most frames a replay holds (over nine hours at 60 frames a second); a longer recording is dropped, and a
// file that says it holds more is refused before they are made.
inline constexpr size_t kMaxReplayFrames = 2'000'000;

// Largest replay file read (about 20 hours of play at 60 frames a second).
inline constexpr uintmax_t kMaxReplayFileBytes = 64u << 20;

// Reads a replay file; what is wrong names the file.
std::variant<Replay, std::string> LoadReplayFile(const std::filesystem::path& path);
// Writes it through a private temporary file beside it, renamed over the old one; what went wrong, or
// nothing.
std::optional<std::string> SaveReplayFile(const std::filesystem::path& path, const Replay& replay);

}  // namespace qv::runtime
