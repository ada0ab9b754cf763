#include "ui/SoundBase.h"

#include "platform/prefs.h"
#include "profile/ProfileKeys.h"

namespace qv {

Ref<SoundBase> SoundBase::Instance;

namespace {

// A fresh install stores 1 for both settings before anything reads them (the profile controller's first
// wake); a key that was never written is read the same way.
constexpr int32_t kFreshInstallVolume = 1;

float StoredVolume(const Prefs* prefs, const ProfileKey& key) {
  const int32_t stored = prefs ? ReadInt(*prefs, key, kFreshInstallVolume) : kFreshInstallVolume;
  return stored != 0 ? 1.f : 0.f;
}

}  // namespace

AudioSource* SoundBase::source() const {
  return gameObject().GetComponent<AudioSource>();
}

void SoundBase::PlayOneShot(std::string_view clip) const {
  if (clip.empty()) return;
  if (AudioSource* effects = source()) effects->PlayOneShot(clip);
}

std::vector<std::string> SoundBase::AllClips() const {
  std::vector<std::string> all = {click};
  all.insert(all.end(), combo.begin(), combo.end());
  all.insert(all.end(), swish.begin(), swish.end());
  for (const std::string* clip :
       {&bug,        &bugDissapier, &pops,    &hit,   &spark,     &black_hole,   &winSound,       &aplauds,
        &OutOfMoves, &gameOver,     &alert,   &coins, &GoodSound, &PerfectSound, &WonderfulSound, &boiling,
        &kreakWheel, &scoringStar,  &scoring, &Boom})
    all.push_back(*clip);
  return all;
}

void SoundBase::Awake() {
  Instance = this;
  // Every scene has a bank, built before its music: the stored settings reach both sources before the first
  // frame, whether or not the scene has a profile or turn controller (the title has neither).
  ApplySoundSettings(scene());
}

void SoundBase::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

void PlaySound(std::string_view clip) {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(clip);
}

std::string_view ClipAt(const std::vector<std::string>& clips, int index) {
  if (index < 0 || static_cast<size_t>(index) >= clips.size()) return {};
  return clips[static_cast<size_t>(index)];
}

void ApplySoundSettings(Scene& scene) {
  const Prefs* prefs = scene.Service<Prefs>();
  if (GameObject* music = scene.Find("Music"))
    if (auto* source = music->GetComponent<AudioSource>()) source->volume = StoredVolume(prefs, keys::Music);
  // The bank may not have woken yet when the turn controller does: find it in the scene.
  if (SoundBase* bank = scene.FindObjectOfType<SoundBase>())
    if (AudioSource* effects = bank->source()) effects->volume = StoredVolume(prefs, keys::Sound);
}

}  // namespace qv
