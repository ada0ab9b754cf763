#pragma once
// The one place that wires a game run: the scene with its frame loop and the engine services (input, UI,
// physics, audio, rendering, preferences, resources, wall clock), the seed, and the scenes registered by
// name. `play`, `sim`, the bot and the integration tests all build their run through it, so they all run the
// same game.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/headless/recording_audio.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace qv::app {

struct HostOptions {
  uint64_t seed = 1;
  // The folder of the sound files; empty plays nothing but still records.
  std::string soundsDir;
  // Play through the sound card (SDL_mixer); otherwise sounds are only recorded.
  bool deviceAudio = false;
};

class Host {
 public:
  explicit Host(const HostOptions& options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Scene& scene() { return scene_; }
  FrameLoop& loop() { return loop_; }
  Input& input() { return input_; }
  Audio& audio() { return *audio_; }
  // Every clip played, in order; null when sounds go to the sound card only.
  RecordingAudioBackend* recording() { return recording_; }

  // Loads a registered scene at once (outside a frame); false, with a log line, for an unknown name.
  bool LoadScene(const std::string& name);
  void RunFrame(float realDeltaSeconds) { loop_.RunFrame(realDeltaSeconds); }

 private:
  Scene scene_;  // first in, last out: the services below are made against its time and removed before it
  FrameLoop loop_;
  Input input_;
  std::unique_ptr<Audio> audio_;
  RecordingAudioBackend* recording_ = nullptr;
};

}  // namespace qv::app
