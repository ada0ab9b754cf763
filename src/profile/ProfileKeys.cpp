/*
 * Turns the key table into lookups and typed access to the preference store. Key text is either
 * fixed in an entry or built from a level number, and `FindProfileKey` goes the other way, from
 * stored text back to the entry that describes it. The read and write helpers hold no state: they
 * pass the entry's text and default to the `Prefs` they are given.
 */
#include "profile/ProfileKeys.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace qv {
namespace {

// The array holds copies, so a single key found here has another address than its `keys::`
// constant; compare entries by key text. A key left out of this list is unknown to
// `FindProfileKey`.
constexpr std::array kTable = {
    keys::Lauched,       keys::Gems,        keys::Lifes,          keys::RestLifeTimer,  keys::DateOfExit,
    keys::Music,         keys::Sound,       keys::OnTimeSetPower, keys::FiveBallsBoost, keys::ColorBallBoost,
    keys::FireBallBoost, keys::OpenLevel,   keys::TotalLevel,     keys::OnLevel_177,    keys::OnLevel_349,
    keys::Value_For_One, keys::Rated,       keys::AdsOff,         keys::Muted,          keys::noSound,
    keys::GhostBubble,   keys::SwapByClick, keys::FastForward,    keys::Language,       keys::AdsLastCardAt,
    keys::AdsQuietFrom,
};

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  // The cast matters because `isdigit` is undefined for negative `char` values.
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

constexpr std::string_view kStarsPrefix = "Level.", kStarsSuffix = ".StarsCount", kScorePrefix = "Score";

}  // namespace

std::span<const ProfileKey> ProfileKeyTable() {
  return kTable;
}

const ProfileKey* FindProfileKey(std::string_view storedKey) {
  for (const ProfileKey& entry : kTable)
    if (entry.key == storedKey) return &entry;
  if (storedKey.starts_with(kStarsPrefix) && storedKey.ends_with(kStarsSuffix)) {
    std::string_view number = storedKey.substr(kStarsPrefix.size());
    number.remove_suffix(kStarsSuffix.size());
    // Mirrors the padding of `StarsCountKey`: "007" and "1234" pass, "7" does not.
    if (number.size() >= 3 && AllDigits(number)) return &keys::StarsCount;
  }
  // A bare "Score" is no key, since `AllDigits` refuses empty text.
  if (storedKey.starts_with(kScorePrefix) && AllDigits(storedKey.substr(kScorePrefix.size())))
    return &keys::LevelScore;
  return nullptr;
}

const ProfileKey& BoostKey(BoostType type) {
  switch (type) {
    case BoostType::FiveBallsBoost:
      return keys::FiveBallsBoost;
    case BoostType::ColorBallBoost:
      return keys::ColorBallBoost;
    case BoostType::FireBallBoost:
      return keys::FireBallBoost;
  }
  return keys::FiveBallsBoost;
}

std::string StarsCountKey(int32_t level) {
  char key[48];
  // Three is a minimum width, so level 1234 keeps its four digits. The longest `int32_t` text, 11
  // characters, makes 28 plus the terminator, within the buffer.
  std::snprintf(key, sizeof key, "Level.%03d.StarsCount", static_cast<int>(level));
  return key;
}

std::string ScoreKey(int32_t level) {
  return "Score" + std::to_string(level);
}

// An absent key gives false. The lookup uses the entry's own text, so a family entry does not
// reach any level's key.
bool HoldsOtherType(const Prefs& prefs, const ProfileKey& key) {
  auto it = prefs.values().find(key.key);
  if (it == prefs.values().end()) return false;
  switch (key.type) {
    case PrefType::Int:
      return !std::holds_alternative<int32_t>(it->second);
    case PrefType::Float:
      return !std::holds_alternative<float>(it->second);
    case PrefType::String:
      return !std::holds_alternative<std::string>(it->second);
  }
  return false;
}

int32_t ReadInt(const Prefs& prefs, const ProfileKey& key) {
  return prefs.GetInt(key.key, static_cast<int32_t>(key.defaultNumber));
}
int32_t ReadInt(const Prefs& prefs, const ProfileKey& key, int32_t fallback) {
  return prefs.GetInt(key.key, fallback);
}
// The family supplies only the default; `storedKey` alone decides what is read.
int32_t ReadInt(const Prefs& prefs, const ProfileKey& family, std::string_view storedKey) {
  return prefs.GetInt(storedKey, static_cast<int32_t>(family.defaultNumber));
}
float ReadFloat(const Prefs& prefs, const ProfileKey& key) {
  return prefs.GetFloat(key.key, static_cast<float>(key.defaultNumber));
}
std::string ReadString(const Prefs& prefs, const ProfileKey& key) {
  return prefs.GetString(key.key, key.defaultText);
}

void WriteInt(Prefs& prefs, const ProfileKey& key, int32_t value) {
  prefs.SetInt(key.key, value);
}
void WriteInt(Prefs& prefs, const ProfileKey&, std::string_view storedKey, int32_t value) {
  prefs.SetInt(storedKey, value);
}
void WriteFloat(Prefs& prefs, const ProfileKey& key, float value) {
  prefs.SetFloat(key.key, value);
}
void WriteString(Prefs& prefs, const ProfileKey& key, std::string_view value) {
  prefs.SetString(key.key, value);
}

}  // namespace qv
