/*
 * Plugs input and audio into the scene, both as services to look up and as systems, and takes them
 * out again in the reverse order.
 */
#include "app/host.h"

#include "platform/sdl/sdl_audio.h"
#include "scenes/scenes.h"

namespace qv::app {

Host::Host(const HostOptions& options) : loop_(scene_), input_(&scene_.time()) {
  scene_.random().Seed(options.seed);

  scene_.SetService<Input>(&input_);
  scene_.AddSystem(&input_);

  std::unique_ptr<AudioBackend> backend;
  if (options.deviceAudio) {
    backend = std::make_unique<SdlMixerAudioBackend>();
  } else {
    auto recording = std::make_unique<RecordingAudioBackend>();
    // Kept before the move below, after which Audio owns the backend; with device audio this
    // pointer stays null.
    recording_ = recording.get();
    backend = std::move(recording);
  }
  audio_ = std::make_unique<Audio>(std::move(backend), options.soundsDir, scene_.time());
  scene_.SetService<Audio>(audio_.get());
  scene_.AddSystem(audio_.get());

  scenes::RegisterScenes(scene_);
}

Host::~Host() {
  // Objects go first: their removal steps still reach the services.
  scene_.Clear();
  // audio_ and input_ are destroyed before scene_, so the scene must let go of both here.
  scene_.RemoveSystem(audio_.get());
  scene_.SetService<Audio>(nullptr);
  scene_.RemoveSystem(&input_);
  scene_.SetService<Input>(nullptr);
}

bool Host::LoadScene(const std::string& name) {
  return scene_.LoadSceneNow(name);
}

}  // namespace qv::app
