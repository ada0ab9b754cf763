#pragma once
// The one place that wires a game run: the scene with its frame loop and the engine services (input, UI,
// physics, audio, rendering, preferences, resources, wall clock), the seed, and the scenes registered by
// name. `play`, `sim`, the bot and the integration tests all build their run through it, so they all run the
// same game.
//
// Frame systems run in this order: input, UI, physics, audio, renderer (the renderer draws in Render, after
// the late steps; the UI routes the pointer the input has just sampled).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/my_levels.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/datetime.h"
#include "platform/headless/recording_audio.h"
#include "platform/house_ads.h"
#include "platform/input.h"
#include "platform/net.h"
#include "platform/notify.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/share.h"
#include "platform/ui.h"
#include "runtime/level_trial.h"
#include "runtime/replays.h"

namespace qv::runtime {

struct HostOptions {
  uint64_t seed = 1;
  std::string dataDir;      // the game's data folder; empty: found next to the program or in the source tree
  std::string levelsDir;    // "Levels/N" reads <levelsDir>/N.txt when set
  std::string userDataDir;  // the player's folder (preference file, screenshots); empty: the usual one
  std::string prefs;        // ":memory:", a file, or empty for "<user data>/prefs.txt"
  // When set, the store keeps its values here instead (a restart of the host on the same memory store).
  std::shared_ptr<PrefsBacking> prefsBacking;
  bool deviceAudio = false;  // play through the sound card; otherwise sounds are only recorded
  // A fake wall clock that starts at this time (seconds since the epoch) and moves on with game frames, so
  // runs repeat; a negative value uses the system clock.
  double fakeClockStart = -1;
  bool development = false;  // development keys on
  // The language to speak ("de"); empty: the player's choice in the store, else the system's. Runs for
  // scripts and tests speak English unless told otherwise, whatever the machine's locale.
  std::string language = "en";
  // Drawing: into this SDL_Window* when set, else offscreen at width x height.
  void* window = nullptr;
  int width = 540, height = 960;
  // Draw every frame (a window run). Headless runs draw only when asked for a screenshot.
  bool drawEveryFrame = true;
};

class Host {
 public:
  explicit Host(const HostOptions& options);
  // Ends the run as a closed window does: every object's disable step runs, then the store is saved.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Scene& scene() { return scene_; }
  FrameLoop& loop() { return loop_; }
  Input& input() { return input_; }
  Audio& audio() { return *audio_; }
  Prefs& prefs() { return *prefs_; }
  Resources& resources() { return *resources_; }
  WallClock& clock() { return *clock_; }
  PhysicsWorld& physics() { return physics_; }
  UISystem& ui() { return ui_; }
  // Null when no drawing target could be made (logged).
  Renderer* renderer() { return renderer_.get(); }
  Application& application() { return application_; }
  // The ads service (our own house cards).
  HouseAds& ads() { return *ads_; }
  // The network service; tests put a fake of their own in its place.
  void SetNet(std::unique_ptr<NetService> net);
  DesktopShare& share() { return *share_; }
  // Pending reminders, kept in "<user data>/reminders.json" (in memory without a player folder).
  FileNotifications& notifications() { return *notifications_; }
  // Every clip played, in order; null when sounds go to the sound card only.
  RecordingAudioBackend* recording() { return recording_; }
  // The player's folder; empty when none could be found or made.
  const std::filesystem::path& userDataDir() const { return userDataDir_; }
  // The game's data folder; empty when none was found.
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Loads a registered scene at once (outside a frame); false, with a log line, for an unknown name.
  bool LoadScene(const std::string& name);
  // The platform's notifications: the window minimised or hidden (paused) or shown again, the focus gained
  // or lost. Every listening component hears them at once.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  // The fake wall clock of a repeatable run; null with the system clock.
  FakeClock* fakeClock() { return fakeClock_; }
  // Runs one shown frame: the game's own (recorded as a replay while a level runs), or the next frames of the
  // replay that plays.
  void RunFrame(float realDeltaSeconds);
  // Every level played is recorded; a recording plays back through here.
  Replays& replays() { return *replays_; }

 private:
  void MakeAudio(const HostOptions& options);
  void MakePrefs(const HostOptions& options);
  void MakeRenderer(const HostOptions& options);
  // One frame the game shows (several under fast forward), with the wall clock going on.
  void RunGameFrame(float realDeltaSeconds);

  Scene scene_;  // first in, last out: the services below are made against it and leave it before it goes
  FrameLoop loop_;
  Input input_;
  UISystem ui_;
  PhysicsWorld physics_;
  Application application_;
  std::filesystem::path dataDir_;
  std::filesystem::path userDataDir_;
  bool noSaveFolder_ = false;  // the player's folder was wanted but none could be made: nothing is kept
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<WallClock> clock_;
  FakeClock* fakeClock_ = nullptr;
  std::unique_ptr<Audio> audio_;
  RecordingAudioBackend* recording_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<HouseAds> ads_;
  std::unique_ptr<NetService> net_;
  std::unique_ptr<DesktopShare> share_;
  std::unique_ptr<FileNotifications> notifications_;
  std::unique_ptr<Replays> replays_;
  std::unique_ptr<editor::MyLevels> myLevels_;
  std::unique_ptr<LevelTrial> trial_;
};

}  // namespace qv::runtime
