/*
 * Plays the game's sounds through SDL_mixer. The constructor opens the device and, on 16-bit
 * output, hooks a peak limiter onto the finished mix; if opening fails, open_ stays false and the
 * play and voice calls return at once. Clips are loaded on first use into one cache for effects
 * and one for music. A voice is tied to a mixer channel through channelOwner_, or to the single
 * music track through musicVoice_, and later stop, pause and volume calls look it up there.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio_limiter.h"
#include "platform/log.h"

namespace qv {
namespace {

// Also the length of channelOwner_, so a channel number the mixer hands out is a valid index into
// it.
constexpr int kChannels = 32;

// Sound libraries under SDL (ALSA above all) print their own lines to stderr while they look for a device.
// The outcome is told in our one log line, so their chatter is held back while the device opens.
class QuietStderr {
 public:
  QuietStderr() {
#if defined(__unix__)
    // Text already buffered goes to the real stderr before the descriptor is swapped.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    // Redirects only when the old descriptor was saved; otherwise the destructor could not bring
    // stderr back.
    if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    if (devNull >= 0) close(devNull);
#endif
  }
  ~QuietStderr() {
#if defined(__unix__)
    // Anything buffered during the quiet time is flushed into /dev/null before stderr returns.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

constexpr int kRate = 44100, kOutputChannels = 2;

// Every voice keeps headroom, so a few sounds at once add up below full scale.
int MixVolume(float volume) {
  // Out-of-range volumes are clamped first, so 1.5 gives the same result as 1, which is
  // MIX_MAX_VOLUME scaled by the headroom.
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * kMixHeadroom * MIX_MAX_VOLUME));
}

// The limiter on the finished mix (SDL_mixer's post-mix step, on the audio thread; the limiter is touched
// nowhere else while the device is open).
void LimitMix(void* limiter, Uint8* stream, int bytes) {
  // The limiter is given a count of single samples, not stereo pairs: 4096 bytes are 2048 samples,
  // or 1024 pairs.
  static_cast<PeakLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream),
                                              static_cast<size_t>(bytes) / sizeof(int16_t));
}

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() {
  std::string failure;
  {
    // Lives only in this block, so stderr is back before the warning below is logged.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      sdlAudioStarted_ = true;
      Mix_Init(MIX_INIT_OGG);
      if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, 1024) != 0) failure = Mix_GetError();
    }
  }
  if (!failure.empty()) {
    // sdlAudioStarted_ may already be true here, when SDL audio started but the mixer did not
    // open; the destructor then still shuts SDL audio down.
    LogWarning("audio: no audio device (" + failure + "); the game runs silent");
    return;
  }
  open_ = true;
  int rate = kRate, channels = kOutputChannels;
  Uint16 format = 0;
  // The limiter is set up from the rate and channel count the mixer reports, not from those asked
  // for.
  Mix_QuerySpec(&rate, &format, &channels);
  // LimitMix reads the stream as 16-bit integers, so it is hooked in only for that format.
  if (format == AUDIO_S16SYS) {
    limiter_ = std::make_unique<PeakLimiter>(rate, channels);
    Mix_SetPostMix(LimitMix, limiter_.get());
  }
  Mix_AllocateChannels(kChannels);
  channelOwner_.assign(kChannels, 0);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  if (open_) {
    // The audio thread must let go of the limiter before limiter_ is destroyed, and playback stops
    // before the clips it reads are freed. The clips in turn are freed while the mixer is still
    // open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    for (auto& [name, music] : music_)
      if (music) Mix_FreeMusic(static_cast<Mix_Music*>(music));
    Mix_CloseAudio();
  }
  if (sdlAudioStarted_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void* SdlMixerAudioBackend::Chunk(const AudioClip& clip) {
  if (clip.path.empty()) return nullptr;  // the Audio service has warned about the missing file
  // The null entry goes in before loading, so a file that fails is warned about once and not tried
  // again. The key is the clip's name, not its path.
  auto [it, fresh] = chunks_.try_emplace(clip.name, nullptr);
  if (fresh) {
    it->second = Mix_LoadWAV(clip.path.c_str());
    if (!it->second) LogWarning("audio: cannot load " + clip.path + " (" + Mix_GetError() + ")");
  }
  return it->second;
}

void* SdlMixerAudioBackend::Music(const AudioClip& clip) {
  if (clip.path.empty()) return nullptr;
  auto [it, fresh] = music_.try_emplace(clip.name, nullptr);
  if (fresh) {
    it->second = Mix_LoadMUS(clip.path.c_str());
    if (!it->second) LogWarning("audio: cannot load " + clip.path + " (" + Mix_GetError() + ")");
  }
  return it->second;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
  // Voice 0 would match a channel that is idle or plays a one-shot, so callers turn it away first.
  // An entry outlives a sound that ends by itself, until the channel is used again.
  auto it = std::find(channelOwner_.begin(), channelOwner_.end(), voice);
  return it == channelOwner_.end() ? -1 : static_cast<int>(it - channelOwner_.begin());
}

void SdlMixerAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
  if (!open_ || volume <= 0) return;
  auto* chunk = static_cast<Mix_Chunk*>(Chunk(clip));
  if (!chunk) return;
  // Channel -1 asks for the first free one; 0 means no repeats.
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;  // every channel busy: a one-shot may be dropped
  Mix_Volume(channel, MixVolume(volume));
  // Wipes out a finished voice that used this channel before, so stopping that voice later cannot
  // cut off this one-shot.
  channelOwner_[static_cast<size_t>(channel)] = 0;
}

void SdlMixerAudioBackend::StartVoice(VoiceId voice, const AudioClip& clip, float volume, bool loop,
                                      bool music) {
  if (!open_) return;
  if (music) {
    auto* track = static_cast<Mix_Music*>(Music(clip));
    if (!track) return;
    Mix_VolumeMusic(MixVolume(volume));
    // Loop count -1 repeats without end. A new track replaces the one playing, and the earlier
    // music voice then no longer matches musicVoice_, so later calls for it do nothing.
    if (Mix_PlayMusic(track, loop ? -1 : 0) == 0) musicVoice_ = voice;
    return;
  }
  auto* chunk = static_cast<Mix_Chunk*>(Chunk(clip));
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return;
  Mix_Volume(channel, MixVolume(volume));
  channelOwner_[static_cast<size_t>(channel)] = voice;
}

void SdlMixerAudioBackend::StopVoice(VoiceId voice) {
  // 0 means "no voice" and is also what musicVoice_ holds without music, so it must not reach the
  // comparison below.
  if (!open_ || voice == 0) return;
  if (voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  if (int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    channelOwner_[static_cast<size_t>(channel)] = 0;
  }
}

void SdlMixerAudioBackend::PauseVoice(VoiceId voice, bool paused) {
  if (!open_ || voice == 0) return;
  if (voice == musicVoice_) {
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    return;
  }
  if (int channel = ChannelOf(voice); channel >= 0) paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void SdlMixerAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (!open_ || voice == 0) return;
  if (voice == musicVoice_) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace qv
