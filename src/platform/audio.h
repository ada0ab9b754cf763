#pragma once
// Sound: clips by name, played as one-shots or on voices that sources start, stop and pause. The Audio
// service resolves a clip name to `<sounds dir>/<name>.wav` (or `.ogg`), knows its length and hands the play
// to a backend: SDL_mixer in a window run, the recording backend in tests and `sim`.
//
// Whether a voice is still playing is worked out from game time and the clip's length read from its file, not
// asked of the device, so a run behaves the same with a sound card, without one, and headless.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"

namespace qv {

using VoiceId = uint32_t;  // 0 means none

// A clip as the backends see it. `path` is empty when no file was found for the name.
struct AudioClip {
  std::string name;
  std::string path;
  double length = 0;  // seconds
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Volumes are 0..1; a play at volume 0 is silent but still a play.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  // `music` voices use the one music channel: starting one stops the music playing before.
  virtual void StartVoice(VoiceId voice, const AudioClip& clip, float volume, bool loop, bool music) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void PauseVoice(VoiceId voice, bool paused) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
};

class Audio : public FrameSystem {
 public:
  // `soundsDir` holds the clip files; `time` is the scene's (voices end by game time).
  Audio(std::unique_ptr<AudioBackend> backend, std::string soundsDir, const Time& time);
  ~Audio() override;

  void PlayOneShot(std::string_view clip, float volume);
  // Starts a voice; returns 0 (and plays nothing) for a name that cannot be a clip.
  VoiceId Play(std::string_view clip, float volume, bool loop, bool music = false);
  void Stop(VoiceId voice);
  void Pause(VoiceId voice, bool paused);
  void SetVolume(VoiceId voice, float volume);
  bool IsPlaying(VoiceId voice) const;

  // The clip for a name, looked up once: a missing file gives one warning and a clip without path or length.
  const AudioClip* Clip(std::string_view name);
  AudioBackend& backend() { return *backend_; }

  // After removals: forgets voices that have played to their end.
  void EndFrame() override;

 private:
  struct Voice {
    double startedAt = 0;
    double pausedAt = 0;
    double length = 0;
    bool loop = false;
    bool paused = false;
    bool music = false;
  };
  double Elapsed(const Voice& v) const;
  bool Finished(const Voice& v) const;

  std::unique_ptr<AudioBackend> backend_;
  std::string soundsDir_;
  const Time& time_;
  std::unordered_map<std::string, AudioClip> clips_;
  std::unordered_map<std::string, bool> rejectedNames_;
  std::map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = 1;
};

// Reads the playing length in seconds of a PCM WAV or an Ogg Vorbis file from its headers; 0 when it cannot.
double ReadClipLength(const std::string& path);

}  // namespace qv
