#pragma once
// A sound source on an object: a clip with volume, loop and mute, played on its own voice, plus one-shots.
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/scene.h"

namespace qv {

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;  // 0..1; a change takes effect on the playing voice in the same frame's late step
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  bool music = false;  // plays on the one music channel (streamed); starting it replaces the music playing

  // Starts `clip` from its beginning (stopping what this source played before).
  void Play();
  void Stop();
  // Pause keeps the place; UnPause goes on from it. Play after Pause starts again from the beginning.
  void Pause();
  void UnPause();
  // True from Play until the clip has played its length (forever when looping), except while paused.
  bool isPlaying() const;
  // Plays a clip once at volume × volumeScale without touching the source's own voice. A source at volume 0
  // or muted still plays (and the recording shows it, at volume 0), silently.
  void PlayOneShot(std::string_view oneShotClip, float volumeScale = 1);

  float effectiveVolume() const;

  // When enabled on an active object (first time after Awake): plays if playOnAwake.
  void OnEnable() override;
  // Every frame after sequences and tweens: hands a changed volume or mute to the playing voice.
  void LateUpdate() override;
  // When disabled, deactivated or removed: stops the voice.
  void OnDisable() override;

 private:
  Audio* audio() const;
  VoiceId voice_ = 0;
  float appliedVolume_ = -1;
  bool paused_ = false;
};

}  // namespace qv
