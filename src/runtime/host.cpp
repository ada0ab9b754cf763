#include "runtime/host.h"

#include <algorithm>

#include "platform/i18n.h"
#include "platform/language.h"
#include "platform/log.h"
#include "platform/notice.h"
#include "platform/sdl/sdl_audio.h"
#include "profile/ProfileKeys.h"
#include "scenes/scenes.h"

namespace qv::runtime {
namespace {

// The profile key table as rules for the store: a stored value outside its key's range is read as the nearest
// value in range, one of the wrong type as the key's default; the file keeps both as they are.
PrefsSchema ProfileSchema() {
  PrefsSchema schema;
  auto add = [&schema](std::string key, const ProfileKey& entry) {
    switch (entry.type) {
      case PrefType::Int:
        schema.AddInt(std::move(key), static_cast<int32_t>(entry.defaultNumber),
                      static_cast<int32_t>(entry.min), static_cast<int32_t>(entry.max));
        break;
      case PrefType::Float:
        schema.AddFloat(std::move(key), static_cast<float>(entry.defaultNumber),
                        static_cast<float>(entry.min), static_cast<float>(entry.max));
        break;
      case PrefType::String:
        schema.AddString(std::move(key), std::string(entry.defaultText));
        break;
    }
  };
  for (const ProfileKey& entry : ProfileKeyTable()) add(std::string(entry.key), entry);
  add("Level.*.StarsCount", keys::StarsCount);
  add("Score*", keys::LevelScore);
  return schema;
}

}  // namespace

Host::Host(const HostOptions& options)
    : loop_(scene_), input_(&scene_.time()), application_(options.development) {
  scene_.random().Seed(options.seed);

  dataDir_ = Resources::FindDataDir(options.dataDir).value_or(std::filesystem::path());
  resources_ = std::make_unique<Resources>(dataDir_);
  if (!options.levelsDir.empty()) resources_->Redirect("Levels/", options.levelsDir);
  // The store's own notices (a damaged or locked profile) speak the system's language, read before the
  // store says what the player chose.
  if (options.language.empty()) UseLanguage(SystemLanguage(), *resources_);
  MakePrefs(options);
  prefs_->SetSchema(ProfileSchema());
  UseLanguage(
      options.language.empty() ? ChooseLanguage(ReadString(*prefs_, keys::Language)) : options.language,
      *resources_);
  if (options.fakeClockStart >= 0) {
    auto fake = std::make_unique<FakeClock>(options.fakeClockStart);
    fakeClock_ = fake.get();
    clock_ = std::move(fake);
  } else {
    clock_ = std::make_unique<SystemClock>();
  }

  scene_.SetService<Application>(&application_);
  scene_.SetService<Resources>(resources_.get());
  scene_.SetService<Prefs>(prefs_.get());
  scene_.SetService<WallClock>(clock_.get());
  // The frame systems, in their order: input, UI, physics, audio, renderer.
  scene_.SetService<Input>(&input_);
  scene_.AddSystem(&input_);
  ui_.AttachTo(scene_);
  physics_.Install(scene_);
  MakeAudio(options);
  MakeRenderer(options);
  ads_ = std::make_unique<HouseAds>(scene_);
  scene_.SetService<AdsService>(ads_.get());
  scene_.AddSystem(ads_.get());
  SetNet(std::make_unique<DesktopNet>());
  share_ = std::make_unique<DesktopShare>(renderer_.get(), userDataDir_);
  scene_.SetService<ShareService>(share_.get());
  notifications_ = std::make_unique<FileNotifications>(
      userDataDir_.empty() ? std::filesystem::path() : userDataDir_ / "reminders.json", *clock_);
  scene_.SetService<NotificationService>(notifications_.get());

  replays_ =
      std::make_unique<Replays>(Replays::Parts{scene_, loop_, input_, *prefs_, *resources_, userDataDir_,
                                               [this](float delta) { RunGameFrame(delta); }});
  scene_.SetService<ReplayService>(replays_.get());
  trial_ = std::make_unique<LevelTrial>(scene_, *prefs_, *resources_);
  scene_.SetService<LevelTrialService>(trial_.get());
  // A trial's store is set before the replays record the level, and given back after a replay of the trial
  // has given the trial's store back.
  scene_.SetBeforeSceneBuild([this](const std::string& name) {
    trial_->StartIfDue(name);
    replays_->BeforeSceneBuild(name);
    trial_->EndIfLeft(name);
  });

  // The player's own levels, beside the profile (in memory for a run without a player folder).
  myLevels_ = std::make_unique<editor::MyLevels>(userDataDir_.empty() ? std::filesystem::path()
                                                                      : userDataDir_ / "my-levels");
  scene_.SetService<editor::MyLevels>(myLevels_.get());

  scenes::RegisterScenes(scene_);
  // What the player must know about saved progress (it cannot be read or saved, another copy owns it) is
  // shown on screen, over whichever scene is up.
  prefs_->SetProblemListener([this](const std::string& problem) { PlayerNotice::Show(scene_, problem); });
  if (noSaveFolder_)
    PlayerNotice::Show(scene_,
                       Tr("Progress cannot be saved: no folder for the player's data could be found or made "
                          "(is HOME set?). The game plays on without saving."));
}

void Host::MakePrefs(const HostOptions& options) {
  if (options.prefsBacking) {
    prefs_ = std::make_unique<Prefs>(options.prefsBacking);
    return;
  }
  if (!options.prefs.empty() && options.userDataDir.empty()) {
    prefs_ = Prefs::Open(options.prefs);  // a named store needs no player folder
    return;
  }
  userDataDir_ = UserDataDir(options.userDataDir).value_or(std::filesystem::path());
  std::string where = options.prefs;
  if (where.empty()) {
    if (userDataDir_.empty()) {
      LogWarning("prefs: no user data folder; this run keeps its preferences in memory only");
      noSaveFolder_ = true;
      where = ":memory:";
    } else {
      where = (userDataDir_ / "prefs.txt").string();
    }
  }
  prefs_ = Prefs::Open(where);
}

void Host::MakeAudio(const HostOptions& options) {
  std::unique_ptr<AudioBackend> backend;
  if (options.deviceAudio) {
    backend = std::make_unique<SdlMixerAudioBackend>();
  } else {
    auto recording = std::make_unique<RecordingAudioBackend>();
    recording_ = recording.get();
    backend = std::move(recording);
  }
  std::string soundsDir = dataDir_.empty() ? std::string() : (dataDir_ / "sounds").string();
  audio_ = std::make_unique<Audio>(std::move(backend), soundsDir, scene_.time());
  scene_.SetService<Audio>(audio_.get());
  scene_.AddSystem(audio_.get());
}

void Host::MakeRenderer(const HostOptions& options) {
  std::string artDir = dataDir_.empty() ? std::string() : (dataDir_ / "art").string();
  renderer_ = options.window ? Renderer::CreateForWindow(options.window, artDir)
                             : Renderer::CreateOffscreen(options.width, options.height, artDir);
  if (!renderer_) return;
  renderer_->AttachTo(scene_);
  if (!options.drawEveryFrame) scene_.RemoveSystem(renderer_.get());  // still the service: sizes, screenshots
}

Host::~Host() {
  // Objects go first: their removal steps still reach the services (the player's store, not a replay's).
  scene_.SetBeforeSceneBuild({});
  scene_.Clear();
  // What the disable steps wrote, and anything set but not yet saved, reaches the store.
  if (prefs_) prefs_->Save();
  if (renderer_) renderer_->Detach();
  ui_.Detach();
  for (FrameSystem* system : std::vector<FrameSystem*>(scene_.systems())) scene_.RemoveSystem(system);
  scene_.SetService<PhysicsWorld>(nullptr);
}

bool Host::LoadScene(const std::string& name) {
  return scene_.LoadSceneNow(name);
}

void Host::SetNet(std::unique_ptr<NetService> net) {
  net_ = std::move(net);
  scene_.SetService<NetService>(net_.get());
}

void Host::NotifyPause(bool paused) {
  if (application_.paused() != paused) LogInfo(paused ? "application paused" : "application resumed");
  SendApplicationPause(scene_, paused);
}

void Host::NotifyFocus(bool focused) {
  SendApplicationFocus(scene_, focused);
}

void Host::RunFrame(float realDeltaSeconds) {
  replays_->RunShownFrame(realDeltaSeconds);
  trial_->AfterFrame();
}

void Host::RunGameFrame(float realDeltaSeconds) {
  // Fast forward: the extra frames are run, not drawn; the renderer, the last frame system, draws the last.
  const int frames = std::max(1, scene_.time().framesPerShownFrame);
  const auto& systems = scene_.systems();
  const bool drawing =
      renderer_ && std::find(systems.begin(), systems.end(), renderer_.get()) != systems.end();
  if (frames > 1 && drawing) scene_.RemoveSystem(renderer_.get());
  for (int i = 1; i < frames; ++i) loop_.RunFrame(realDeltaSeconds);
  if (frames > 1 && drawing) scene_.AddSystem(renderer_.get());
  loop_.RunFrame(realDeltaSeconds);
  if (fakeClock_) fakeClock_->Advance(realDeltaSeconds);  // wall time goes on while the game is paused
}

}  // namespace qv::runtime
