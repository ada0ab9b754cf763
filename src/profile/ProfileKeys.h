#pragma once
// The profile key table: every preference key the game reads or writes, with its type, the value a read
// gives when the key is absent, and the values a stored entry may sensibly hold. This is the one place the
// keys are named; every other file reads and writes them through the entries below (or through the two key
// families, a level's best stars and best score).
//
// The ranges say what a well-formed profile holds; the table does not clamp anything by itself (the store
// reads a value outside its key's range as the nearest value in range, and keeps it in the file as it is).
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "boosts/BoostType.h"
#include "platform/prefs.h"

namespace qv {

enum class PrefType { Int, Float, String };

struct ProfileKey {
  std::string_view key;  // the text stored; for a family, the family's name ("Level.{0:000}.StarsCount")
  PrefType type;
  double defaultNumber = 0;                          // the default of an int or float key
  std::string_view defaultText{};                    // the default of a string key
  double min = std::numeric_limits<int32_t>::min();  // the valid range of an int or float key
  double max = std::numeric_limits<int32_t>::max();
  std::string_view meaning{};
};

inline constexpr int32_t kCapOfLife = 5;  // the most lives a player holds
inline constexpr int32_t kMostStars = 3;  // the best stars of a level: 0 to 3

namespace keys {

inline constexpr double kDayInSeconds = 86400;  // the life timer never holds more than this either way
inline constexpr double kIntMax = std::numeric_limits<int32_t>::max();

// Lives above the cap are legal in a stored profile (the profile clamps them when it reads them), so the
// range of "Lifes" is wider than the cap.
inline constexpr ProfileKey Lauched{"Lauched", PrefType::Int, 0, {}, 0, 1, "first-launch marker"};
inline constexpr ProfileKey Gems{"Gems", PrefType::Int, 0, {}, 0, kIntMax, "gem balance"};
inline constexpr ProfileKey Lifes{"Lifes", PrefType::Int, 0, {}, 0, 1000, "lives"};
inline constexpr ProfileKey RestLifeTimer{
    "RestLifeTimer", PrefType::Float, 0, {}, -kDayInSeconds, kDayInSeconds, "seconds left to the next life"};
inline constexpr ProfileKey DateOfExit{
    "DateOfExit", PrefType::String, 0, "", 0, 0, "local date-time text of the last exit; empty: unknown"};
inline constexpr ProfileKey Music{"Music", PrefType::Int, 0, {}, 0, 1, "music volume, 1 on, 0 off"};
inline constexpr ProfileKey Sound{"Sound", PrefType::Int, 0, {}, 0, 1, "effects volume, 1 on, 0 off"};
inline constexpr ProfileKey OnTimeSetPower{
    "OnTimeSetPower", PrefType::Int, 0, {}, 0, kIntMax, "0 until the one-time boost grant has run"};
inline constexpr ProfileKey FiveBallsBoost{"FiveBallsBoost",         PrefType::Int, 0, {}, 0, kIntMax,
                                           "owned five-balls boosts"};
inline constexpr ProfileKey ColorBallBoost{"ColorBallBoost",          PrefType::Int, 0, {}, 0, kIntMax,
                                           "owned colour-ball boosts"};
inline constexpr ProfileKey FireBallBoost{"FireBallBoost", PrefType::Int,           0, {}, 0,
                                          kIntMax,         "owned fire-ball boosts"};
inline constexpr ProfileKey OpenLevel{
    "OpenLevel", PrefType::Int, 0, {}, 0, kIntMax, "the level selected on the map and played next"};
inline constexpr ProfileKey TotalLevel{
    "TotalLevel", PrefType::Int, 0, {}, 0, kIntMax, "highest level selected so far"};
inline constexpr ProfileKey OnLevel_177{
    "OnLevel_177", PrefType::Int, 0, {}, 0, kIntMax, "guard of the level-177 gem bonus"};
inline constexpr ProfileKey OnLevel_349{
    "OnLevel_349", PrefType::Int, 0, {}, 0, kIntMax, "guard of the level-349 gem bonus"};
inline constexpr ProfileKey Value_For_One{
    "Value_For_One", PrefType::Int, 0, {}, 0, 1, "rating and custom-ad cadence marker"};
inline constexpr ProfileKey Rated{"Rated", PrefType::Int, 0, {}, 0, 1, "the player pressed the rate button"};
inline constexpr ProfileKey Muted{"Muted", PrefType::Int, 0, {}, 0, 1, "mute flag of the alternative toggle"};
inline constexpr ProfileKey AdsOff{
    "AdsOff", PrefType::Int, 0, {}, 0, 1, "when 1 no interstitial shows; a rewarded video still runs"};
// The ads' frequency cap across runs: wall-clock seconds since 1970 as decimal text, empty when never.
inline constexpr ProfileKey AdsLastCardAt{"AdsLastCardAt", PrefType::String, 0, "", 0, 0,
                                          "when the last interstitial card opened; empty: never"};
inline constexpr ProfileKey AdsQuietFrom{
    "AdsQuietFrom", PrefType::String, 0, "", 0, 0,
    "when the player last spent gems or finished a rewarded card; empty: never"};
inline constexpr ProfileKey noSound{
    "noSound", PrefType::Int, 0, {}, 0, 1, "when 1 the turn controller plays no sounds"};

// The player's helps beyond the basic game (the settings panel switches them): on until turned off.
inline constexpr ProfileKey GhostBubble{"GhostBubble",
                                        PrefType::Int,
                                        1,
                                        {},
                                        0,
                                        1,
                                        "the aim guide's ghost bubble in the cell the shot would take"};
inline constexpr ProfileKey SwapByClick{
    "SwapByClick", PrefType::Int, 1, {}, 0, 1, "a press on the next bubble swaps it in, as the swap control"};
inline constexpr ProfileKey FastForward{
    "FastForward", PrefType::Int, 1, {}, 0, 1, "a tap runs the end-of-level bonus and long falls faster"};
inline constexpr ProfileKey Language{
    "Language", PrefType::String, 0, "", 0, 0, "the language chosen in the settings; empty: the system's"};

// The two families: one key per level.
inline constexpr ProfileKey StarsCount{"Level.{0:000}.StarsCount", PrefType::Int, 0, {}, 0, kMostStars,
                                       "best stars of a level"};
inline constexpr ProfileKey LevelScore{"Score{N}", PrefType::Int, 0, {}, 0, kIntMax, "best score of a level"};

}  // namespace keys

// Every single key, in the order of the table above (the families are not in it).
std::span<const ProfileKey> ProfileKeyTable();
// The table's entry for a stored key text: a single key, or the family a level's stars or score key belongs
// to; null for a key the game does not use.
const ProfileKey* FindProfileKey(std::string_view storedKey);

// A boost's stored count: the key named after the boost.
const ProfileKey& BoostKey(BoostType type);

// "Level.007.StarsCount" for level 7: the number with at least three digits.
std::string StarsCountKey(int32_t level);
// "Score7" for level 7: the number in plain digits.
std::string ScoreKey(int32_t level);

// Reads and writes of a table key (a family's key text goes with its family entry). A read of an absent key
// gives the table's default, or `fallback` where a reader has its own (the turn controller reads "OpenLevel"
// with 1).
// Whether the store holds the key with a value of another type than the table's (a text where a number
// belongs): such a key is there, only unreadable.
bool HoldsOtherType(const Prefs& prefs, const ProfileKey& key);
int32_t ReadInt(const Prefs& prefs, const ProfileKey& key);
int32_t ReadInt(const Prefs& prefs, const ProfileKey& key, int32_t fallback);
int32_t ReadInt(const Prefs& prefs, const ProfileKey& family, std::string_view storedKey);
float ReadFloat(const Prefs& prefs, const ProfileKey& key);
std::string ReadString(const Prefs& prefs, const ProfileKey& key);
void WriteInt(Prefs& prefs, const ProfileKey& key, int32_t value);
void WriteInt(Prefs& prefs, const ProfileKey& family, std::string_view storedKey, int32_t value);
void WriteFloat(Prefs& prefs, const ProfileKey& key, float value);
void WriteString(Prefs& prefs, const ProfileKey& key, std::string_view value);

}  // namespace qv
