#pragma once
// What the menus spend and grant, written through to the preference store at once (each change is saved),
// under the keys of the profile key table. The menus read and change the profile only through these.
#include <cstdint>
#include <string>

#include "boosts/BoostType.h"
#include "platform/scene.h"

namespace qv::menu_profile {

inline constexpr const char* kGems = "Gems";
inline constexpr const char* kLifes = "Lifes";
inline constexpr const char* kOpenLevel = "OpenLevel";
inline constexpr const char* kTotalLevel = "TotalLevel";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kValueForOne = "Value_For_One";
inline constexpr const char* kOnLevel177 = "OnLevel_177";
inline constexpr const char* kOnLevel349 = "OnLevel_349";
inline constexpr const char* kRated = "Rated";

// The best stars of a level: "Level.{0:000}.StarsCount".
std::string StarsKey(int32_t level);

int32_t ReadInt(const Scene& scene, const char* key, int32_t defaultValue = 0);
// Writes and saves.
void WriteInt(Scene& scene, const char* key, int32_t value);

int32_t Gems(const Scene& scene);
// Lives, never above the cap (a larger stored value is clamped and written back).
int32_t GetLife(Scene& scene);
int32_t CapOfLife();
int32_t BoostCount(const Scene& scene, BoostType type);

void AddGems(Scene& scene, int32_t count);
// Plays `coins`; no balance check: callers check first.
void SpendGems(Scene& scene, int32_t count);
// Nothing when there are no lives left.
void SpendLife(Scene& scene, int32_t count);
// Clamped to the cap.
void AddLife(Scene& scene, int32_t count);
void RestoreLifes(Scene& scene);
// The profile's `sound` and `music` flags: the effects / music are audible, as the toggles last set them.
bool SoundFlag();
bool MusicFlag();
void SetSoundFlag(bool on);
void SetMusicFlag(bool on);
// Pays the price and sets the stored count of the boost.
void BuyBoost(Scene& scene, BoostType type, int32_t count, int32_t price);

}  // namespace qv::menu_profile
