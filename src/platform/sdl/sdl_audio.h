#pragma once
// The SDL_mixer audio backend: clips loaded from their files on first use and cached, a pool of channels for
// one-shots and source voices, and the one music channel. Without a working audio device (SDL audio or the
// mixer fails to open, e.g. no sound card) it says so in one log line and stays silent; the game is not
// affected.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_limiter.h"

namespace qv {

class SdlMixerAudioBackend : public AudioBackend {
 public:
  SdlMixerAudioBackend();
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  bool deviceOpen() const { return open_; }

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void StartVoice(VoiceId voice, const AudioClip& clip, float volume, bool loop, bool music) override;
  void StopVoice(VoiceId voice) override;
  void PauseVoice(VoiceId voice, bool paused) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;

 private:
  void* Chunk(const AudioClip& clip);  // Mix_Chunk*, null when it cannot be loaded
  void* Music(const AudioClip& clip);  // Mix_Music*
  int ChannelOf(VoiceId voice) const;

  bool open_ = false;
  bool sdlAudioStarted_ = false;
  std::unordered_map<std::string, void*> chunks_;
  std::unordered_map<std::string, void*> music_;
  std::vector<VoiceId> channelOwner_;  // which voice a channel plays; 0 for a one-shot or nothing
  VoiceId musicVoice_ = 0;
  std::unique_ptr<PeakLimiter> limiter_;  // on the finished mix; null when the device is not 16-bit
};

}  // namespace qv
