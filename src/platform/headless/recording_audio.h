#pragma once
// The audio backend of tests and `sim`: keeps, in order, every clip the game played and at what volume (a
// source at volume 0 or muted shows up with volume 0). It can pass each call on to another backend, so a run
// with a sound card can record as well.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace qv {

struct PlayedClip {
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool music = false;
  bool operator==(const PlayedClip&) const = default;
};

class RecordingAudioBackend : public AudioBackend {
 public:
  explicit RecordingAudioBackend(std::unique_ptr<AudioBackend> passOnTo = nullptr);
  ~RecordingAudioBackend() override;

  const std::vector<PlayedClip>& played() const { return played_; }
  // The plays since the last call, in order.
  std::vector<PlayedClip> Take();
  // Every play since the backend was made, also those Take has handed out: a reader that keeps this count
  // finds its new plays at the end of played().
  uint64_t playCount() const { return playCount_; }

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void StartVoice(VoiceId voice, const AudioClip& clip, float volume, bool loop, bool music) override;
  void StopVoice(VoiceId voice) override;
  void PauseVoice(VoiceId voice, bool paused) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;

 private:
  std::unique_ptr<AudioBackend> next_;
  std::vector<PlayedClip> played_;
  uint64_t playCount_ = 0;
};

}  // namespace qv
