/*
 * Drives at most one voice of the Audio service at a time and remembers its id, its pause state
 * and the volume last handed over. Play replaces the former voice, LateUpdate passes on volume
 * changes, and disabling stops the voice. Without the service nothing sounds.
 */
#include "platform/audio_source.h"

#include <algorithm>

namespace qv {

Audio* AudioSource::audio() const {
  return scene().Service<Audio>();
}

float AudioSource::effectiveVolume() const {
  return mute ? 0.f : std::clamp(volume, 0.f, 1.f);
}

void AudioSource::Play() {
  Audio* a = audio();
  if (!a) return;
  if (voice_) a->Stop(voice_);
  paused_ = false;
  appliedVolume_ = effectiveVolume();
  // Audio returns 0 for a name it refuses, and the other methods then treat the source as having
  // no voice.
  voice_ = clip.empty() ? 0 : a->Play(clip, appliedVolume_, loop, music);
}

void AudioSource::Stop() {
  if (Audio* a = audio(); a && voice_) a->Stop(voice_);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (Audio* a = audio(); a && voice_ && !paused_) {
    a->Pause(voice_, true);
    paused_ = true;
  }
}

void AudioSource::UnPause() {
  if (Audio* a = audio(); a && voice_ && paused_) {
    a->Pause(voice_, false);
    paused_ = false;
  }
}

bool AudioSource::isPlaying() const {
  Audio* a = audio();
  return a && voice_ && a->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(std::string_view oneShotClip, float volumeScale) {
  // Only the lower bound is applied here; volume 0.5 with scale 3 gives 1.5, which Audio clamps to
  // 1.
  if (Audio* a = audio()) a->PlayOneShot(oneShotClip, effectiveVolume() * std::max(volumeScale, 0.f));
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::LateUpdate() {
  // The id stays set after a clip ends by itself; Audio ignores a volume for a voice it has
  // dropped.
  if (!voice_ || effectiveVolume() == appliedVolume_) return;
  appliedVolume_ = effectiveVolume();
  if (Audio* a = audio()) a->SetVolume(voice_, appliedVolume_);
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace qv
