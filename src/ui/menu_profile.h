#pragma once
// What the menus spend and grant, and the keys they read: through the profile controller (`InitScript`) when
// the scene has one, else straight through the key table to the store. Every change is saved at once.
#include <cstdint>
#include <string>

#include "boosts/BoostType.h"
#include "platform/scene.h"
#include "profile/ProfileKeys.h"

namespace qv::menu_profile {

// A key of the table, read with the table's default (or the given one) and written and saved.
int32_t ReadInt(const Scene& scene, const ProfileKey& key);
int32_t ReadInt(const Scene& scene, const ProfileKey& key, int32_t fallback);
void WriteInt(Scene& scene, const ProfileKey& key, int32_t value);
// A switch setting, 1 or 0: through the key table when the key is in it (with the table's default), else
// under its own key with the given default.
int32_t ReadSetting(const Scene& scene, const std::string& key, int32_t defaultValue);
void WriteSetting(Scene& scene, const std::string& key, int32_t value);

// The best stars of a level.
int32_t BestStars(const Scene& scene, int32_t level);
// "OpenLevel", or 1 when no level has been chosen (the level the turn controller then plays).
int32_t OpenLevel(const Scene& scene);

int32_t Gems(const Scene& scene);
// Lives, never above the cap.
int32_t GetLife(Scene& scene);
int32_t CapOfLife();

void AddGems(Scene& scene, int32_t count);
// Plays `coins`; no balance check: callers check first.
void SpendGems(Scene& scene, int32_t count);
// Nothing when there are no lives left.
void SpendLife(Scene& scene, int32_t count);
// Clamped to the cap.
void AddLife(Scene& scene, int32_t count);
void RestoreLifes(Scene& scene);

// The profile's `sound` and `music` flags, set by the toggles.
void SetSoundFlag(bool on);
void SetMusicFlag(bool on);

}  // namespace qv::menu_profile
