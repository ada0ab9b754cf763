#include "ui/menu_profile.h"

#include <algorithm>
#include <cstdio>

#include "flow/level_results.h"
#include "platform/prefs.h"
#include "ui/SoundBase.h"

namespace qv::menu_profile {

namespace {
bool soundFlag = false;
bool musicFlag = false;
}  // namespace

bool SoundFlag() {
  return soundFlag;
}
bool MusicFlag() {
  return musicFlag;
}
void SetSoundFlag(bool on) {
  soundFlag = on;
}
void SetMusicFlag(bool on) {
  musicFlag = on;
}

std::string StarsKey(int32_t level) {
  char key[40];
  std::snprintf(key, sizeof key, "Level.%03d.StarsCount", static_cast<int>(level));
  return key;
}

int32_t ReadInt(const Scene& scene, const char* key, int32_t defaultValue) {
  const Prefs* prefs = scene.Service<Prefs>();
  return prefs ? prefs->GetInt(key, defaultValue) : defaultValue;
}

void WriteInt(Scene& scene, const char* key, int32_t value) {
  if (Prefs* prefs = scene.Service<Prefs>()) {
    prefs->SetInt(key, value);
    prefs->Save();
  }
}

int32_t Gems(const Scene& scene) {
  return ReadInt(scene, kGems);
}

int32_t CapOfLife() {
  return kCapOfLife;
}

int32_t GetLife(Scene& scene) {
  const int32_t lifes = ReadInt(scene, kLifes);
  if (lifes > kCapOfLife) WriteInt(scene, kLifes, kCapOfLife);
  return std::min(lifes, kCapOfLife);
}

int32_t BoostCount(const Scene& scene, BoostType type) {
  return ReadInt(scene, std::string(BoostName(type)).c_str());
}

void AddGems(Scene& scene, int32_t count) {
  WriteInt(scene, kGems, Gems(scene) + count);
}

void SpendGems(Scene& scene, int32_t count) {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->coins);
  WriteInt(scene, kGems, Gems(scene) - count);
}

void SpendLife(Scene& scene, int32_t count) {
  const int32_t lifes = ReadInt(scene, kLifes);
  if (lifes < 1) return;
  WriteInt(scene, kLifes, std::max(lifes - count, 0));
}

void AddLife(Scene& scene, int32_t count) {
  WriteInt(scene, kLifes, std::min(ReadInt(scene, kLifes) + count, kCapOfLife));
}

void RestoreLifes(Scene& scene) {
  WriteInt(scene, kLifes, kCapOfLife);
}

void BuyBoost(Scene& scene, BoostType type, int32_t count, int32_t price) {
  SpendGems(scene, price);
  WriteInt(scene, std::string(BoostName(type)).c_str(), count);
}

}  // namespace qv::menu_profile
