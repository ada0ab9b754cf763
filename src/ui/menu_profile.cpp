/*
 * Lets a menu read and change lives, gems and settings with or without a live InitScript. When an
 * instance exists, gem and life changes are handed to it and nothing more is done here. Otherwise
 * the value is read from Prefs, changed and written back. With no Prefs service either, reads fall
 * back to a default and writes are dropped without an error.
 */
#include "ui/menu_profile.h"

#include <algorithm>

#include "platform/math.h"
#include "platform/prefs.h"
#include "profile/InitScript.h"
#include "ui/SoundBase.h"

namespace qv::menu_profile {

int32_t ReadInt(const Scene& scene, const ProfileKey& key) {
  const Prefs* prefs = scene.Service<Prefs>();
  return prefs ? qv::ReadInt(*prefs, key) : static_cast<int32_t>(key.defaultNumber);
}

int32_t ReadInt(const Scene& scene, const ProfileKey& key, int32_t fallback) {
  const Prefs* prefs = scene.Service<Prefs>();
  return prefs ? qv::ReadInt(*prefs, key, fallback) : fallback;
}

void WriteInt(Scene& scene, const ProfileKey& key, int32_t value) {
  if (Prefs* prefs = scene.Service<Prefs>()) {
    qv::WriteInt(*prefs, key, value);
    prefs->Save();
  }
}

int32_t ReadSetting(const Scene& scene, const std::string& key, int32_t defaultValue) {
  if (const ProfileKey* entry = FindProfileKey(key)) return ReadInt(scene, *entry);
  const Prefs* prefs = scene.Service<Prefs>();
  return prefs ? prefs->GetInt(key, defaultValue) : defaultValue;
}

void WriteSetting(Scene& scene, const std::string& key, int32_t value) {
  if (const ProfileKey* entry = FindProfileKey(key)) return WriteInt(scene, *entry, value);
  if (Prefs* prefs = scene.Service<Prefs>()) {
    prefs->SetInt(key, value);
    prefs->Save();
  }
}

int32_t BestStars(const Scene& scene, int32_t level) {
  const Prefs* prefs = scene.Service<Prefs>();
  // The StarsCount entry is shared by the levels, while StarsCountKey(level) names the value of
  // this one.
  return prefs ? qv::ReadInt(*prefs, keys::StarsCount, StarsCountKey(level)) : 0;
}

int32_t OpenLevel(const Scene& scene) {
  // A stored 0 or negative number also comes out as 1.
  return std::max(ReadInt(scene, keys::OpenLevel), 1);
}

int32_t Gems(const Scene& scene) {
  return InitScript::Instance ? InitScript::Gems : ReadInt(scene, keys::Gems);
}

int32_t CapOfLife() {
  return InitScript::CapOfLife;
}

int32_t GetLife(Scene& scene) {
  if (InitScript* profile = InitScript::Instance.get()) return profile->GetLife();
  // Only the returned number is lowered: with 7 stored and a cap of 5 this gives 5, and the store
  // keeps 7.
  return std::min(ReadInt(scene, keys::Lifes), CapOfLife());
}

void AddGems(Scene& scene, int32_t count) {
  if (InitScript* profile = InitScript::Instance.get()) return profile->AddGems(count);
  WriteInt(scene, keys::Gems, SaturatingAdd(Gems(scene), count));
}

void SpendGems(Scene& scene, int32_t count) {
  if (InitScript* profile = InitScript::Instance.get()) return profile->SpendGems(count);
  // Reached only without a profile controller. A missing sound bank makes the spend silent but
  // does not stop it.
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->coins);
  WriteInt(scene, keys::Gems, SaturatingSub(Gems(scene), count));
}

void SpendLife(Scene& scene, int32_t count) {
  if (InitScript* profile = InitScript::Instance.get()) return profile->SpendLife(count);
  const int32_t lifes = ReadInt(scene, keys::Lifes);
  // Spending more than is left ends at 0: 2 lives less 3 stores 0, not -1.
  if (lifes >= 1) WriteInt(scene, keys::Lifes, std::max(lifes - count, 0));
}

void AddLife(Scene& scene, int32_t count) {
  if (InitScript* profile = InitScript::Instance.get()) return profile->AddLife(count);
  // The cap applies after the addition, so 4 lives plus 3 with a cap of 5 stores 5.
  WriteInt(scene, keys::Lifes, std::min(SaturatingAdd(ReadInt(scene, keys::Lifes), count), CapOfLife()));
}

void RestoreLifes(Scene& scene) {
  if (InitScript* profile = InitScript::Instance.get()) return profile->RestoreLifes();
  WriteInt(scene, keys::Lifes, CapOfLife());
}

void SetSoundFlag(bool on) {
  // Sets only the static flag, which needs no instance; nothing is written to the store here.
  InitScript::sound = on;
}

void SetMusicFlag(bool on) {
  InitScript::music = on;
}

}  // namespace qv::menu_profile
