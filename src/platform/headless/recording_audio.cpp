/*
 * Records each started clip before passing the call to an optional second backend; stops, pauses
 * and volume changes are passed on without being recorded.
 */
#include "platform/headless/recording_audio.h"

namespace qv {

// Takes ownership of the second backend; null means record only.
RecordingAudioBackend::RecordingAudioBackend(std::unique_ptr<AudioBackend> passOnTo)
    : next_(std::move(passOnTo)) {}

RecordingAudioBackend::~RecordingAudioBackend() = default;

std::vector<PlayedClip> RecordingAudioBackend::Take() {
  std::vector<PlayedClip> out;
  // The swap empties played_ without copying the clips; playCount_ keeps its total.
  out.swap(played_);
  return out;
}

void RecordingAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
  played_.push_back({clip.name, volume, false, false});
  ++playCount_;
  if (next_) next_->PlayOneShot(clip, volume);
}

void RecordingAudioBackend::StartVoice(VoiceId voice, const AudioClip& clip, float volume, bool loop,
                                       bool music) {
  played_.push_back({clip.name, volume, loop, music});
  ++playCount_;
  if (next_) next_->StartVoice(voice, clip, volume, loop, music);
}

void RecordingAudioBackend::StopVoice(VoiceId voice) {
  if (next_) next_->StopVoice(voice);
}

void RecordingAudioBackend::PauseVoice(VoiceId voice, bool paused) {
  if (next_) next_->PauseVoice(voice, paused);
}

// The recorded clip keeps the volume it started with.
void RecordingAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (next_) next_->SetVoiceVolume(voice, volume);
}

}  // namespace qv
