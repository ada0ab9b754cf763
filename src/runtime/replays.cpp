#include "runtime/replays.h"

#include "levels/level_reader.h"
#include "levels/level_text.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "profile/ProfileKeys.h"
#include "runtime/answer_format.h"
#include "runtime/level_trial.h"
#include "runtime/sim_probe.h"
#include "ui/MenuAnimator.h"
#include "ui/Toast.h"

namespace qv::runtime {
namespace {

constexpr const char* kGameScene = "game";
constexpr float kToastSeconds = 4;

// The profile values a level reads: every single key of the table, and the level's own best stars and score.
PrefMap LevelPrefs(const Prefs& prefs, int32_t level) {
  PrefMap kept;
  auto keep = [&](const std::string& key) {
    if (auto it = prefs.values().find(key); it != prefs.values().end()) kept[key] = it->second;
  };
  for (const ProfileKey& key : ProfileKeyTable()) keep(std::string(key.key));
  keep(StarsCountKey(level));
  keep(ScoreKey(level));
  return kept;
}

Button* PressableButton(const Scene& scene, const std::string& path) {
  for (Button* button : scene.FindObjectsOfType<Button>())
    if (button->isActiveAndEnabled() && button->interactable && !button->gameObject().pendingRemoval() &&
        button->gameObject().Path() == path)
      return button;
  return nullptr;
}

}  // namespace

Replays::Replays(Parts parts) : parts_(std::move(parts)) {}

std::optional<std::string> Replays::LevelText(int32_t level) const {
  const Resources& resources = parts_.resources;
  return LoadLevelText(level, [&resources](const std::string& name) { return resources.LoadText(name); });
}

void Replays::BeforeSceneBuild(const std::string& name) {
  recording_.reset();
  for (Ref<GameObject>& screen : resultScreens_) screen = {};
  pendingClicks_.clear();
  if (pending_ && name == kGameScene) {
    StartPlayback();
    return;
  }
  if (playing_) EndPlayback();
  RestorePlayerPrefs();
  if (name == kGameScene) BeginRecording();
}

void Replays::BeginRecording() {
  // The store the level will read: the player's, or the copy of a level being tried out.
  const Prefs* current = parts_.scene.Service<Prefs>();
  const Prefs& prefs = current ? *current : parts_.prefs;
  const int32_t level = LevelToOpen(ReadInt(prefs, keys::OpenLevel));
  std::optional<std::string> text = LevelText(level);
  if (!text) return;  // the level cannot be played: nothing to record
  Replay r;
  r.level = level;
  r.levelHash = Fnv1a64(*text);
  // A level of the player's own is not in anyone else's game: its replay carries it.
  if (level == kTrialLevel) r.levelText = *text;
  r.random = parts_.scene.random().state();
  const Time& time = parts_.scene.time();
  r.time = time.time;
  r.fixedTime = time.fixedTime;
  r.accumulator = parts_.loop.accumulator();
  r.input = parts_.input.carry();
  const Vec2 screen = ScreenSizeOf(parts_.scene);
  r.screenWidth = screen.x;
  r.screenHeight = screen.y;
  r.prefs = LevelPrefs(prefs, level);
  recording_ = std::move(r);
}

void Replays::NoteClick(const std::string& path) {
  if (recording_) pendingClicks_.push_back({{}, path});
}

void Replays::RunShownFrame(float delta) {
  if (pending_) LoadPendingReplay();
  if (playing_) {
    const std::vector<InputEvent> live = parts_.input.TakeQueued();  // the player's taps drive the bar only
    if (auto choice = bar_.Tapped(live)) {
      if (*choice == ReplayBar::Choice::Pause) SetPaused(!paused_);
      if (*choice == ReplayBar::Choice::Speed1) SetSpeed(1);
      if (*choice == ReplayBar::Choice::Speed2) SetSpeed(2);
      if (*choice == ReplayBar::Choice::Speed4) SetSpeed(4);
    }
    if (paused_) {
      // Nothing of the game runs; the renderer still shows the bar's new look.
      if (Renderer* renderer = parts_.scene.Service<Renderer>()) renderer->Render();
      return;
    }
    for (int i = 0; i < speed_ && playing_; ++i) PlayFrame();
    return;
  }
  if (recording_) {
    ReplayFrame frame{delta, std::move(pendingClicks_)};
    pendingClicks_.clear();
    for (const InputEvent& e : parts_.input.queued()) frame.events.push_back({e, {}});
    recording_->frames.push_back(std::move(frame));
    if (recording_->frames.size() > kMaxReplayFrames) recording_.reset();  // past what a replay may hold
  }
  parts_.runGameFrame(delta);
  FinishRecordingIfDone();
}

void Replays::LoadPendingReplay() {
  // The scene's build starts the playback; a run without a game scene drops the replay.
  if (!parts_.scene.LoadSceneNow(kGameScene)) pending_.reset();
}

bool Replays::ResultScreenOpen() {
  // Looked up once a level: a search of the scene every frame would cost what the frame costs.
  constexpr const char* kScreens[] = {"MenuComplete", "MenuGameOver"};
  for (size_t i = 0; i < std::size(kScreens); ++i) {
    if (!resultScreens_[i])
      if (GameObject* canvas = parts_.scene.Find("Canvas"))
        resultScreens_[i] = Ref<GameObject>(canvas->FindChild(kScreens[i]));
    if (const GameObject* screen = resultScreens_[i].get(); screen && MenuOpen(*screen)) return true;
  }
  return false;
}

void Replays::FinishRecordingIfDone() {
  if (!recording_ || !ResultScreenOpen()) return;
  recording_->finalHash = StateHash();
  LogDebug("replay: level " + std::to_string(recording_->level) + " recorded, " +
           std::to_string(recording_->frames.size()) + " frames, state " + HashText(recording_->finalHash));
  last_ = std::move(recording_);
  recording_.reset();
}

uint64_t Replays::StateHash() const {
  const auto* probe = parts_.scene.Service<SimProbe>();
  if (!probe) return 0;
  nlohmann::json state;
  probe->AddLevelFields(state);
  // Object names count every object a run has made, so they differ between a run and its replay.
  if (state.contains("field"))
    for (nlohmann::json& bubble : state["field"]) bubble.erase("name");
  return Fnv1a64(FormatAnswer(state));
}

std::optional<std::string> Replays::Play(Replay replay) {
  const std::string level = std::to_string(replay.level);
  if (replay.levelText) {
    // Only a level that is not in the pack comes with the replay; a pack level is never replaced.
    if (replay.level != kTrialLevel || Fnv1a64(*replay.levelText) != replay.levelHash)
      return TrFormat("This replay is damaged: the level it carries is not level {0}.", {level});
    parts_.resources.SetText(LevelPath(kTrialLevel), *replay.levelText);
  }
  std::optional<std::string> text = LevelText(replay.level);
  if (!text) return TrFormat("This replay is of level {0}, which this game does not have.", {level});
  if (Fnv1a64(*text) != replay.levelHash)
    return TrFormat(
        "This replay was recorded on another version of level {0}: the level has changed since, so the "
        "replay "
        "cannot be played.",
        {level});
  recording_.reset();
  pending_ = std::move(replay);
  return std::nullopt;
}

void Replays::WatchAgain() {
  if (!last_) return;
  if (auto problem = Play(*last_)) Toast::ShowMessage(*problem, kToastSeconds);
}

std::string Replays::SaveReplay() {
  if (!last_) return Tr("There is no replay to save.");
  if (parts_.userDataDir.empty())
    return Tr("The replay cannot be saved: there is no folder for the player's data.");
  const std::filesystem::path folder = parts_.userDataDir / "replays";
  // A level of the player's own is named so: its number is no level a player knows.
  const std::string stem =
      last_->level == kTrialLevel ? std::string("own-level-") : "level-" + std::to_string(last_->level) + "-";
  std::filesystem::path file;
  for (int n = 1;; ++n) {
    file = folder / (stem + std::to_string(n) + ".qvreplay");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) break;
  }
  if (auto problem = SaveReplayFile(file, *last_)) {
    LogWarning("replay: cannot save " + file.string() + ": " + *problem);
    return TrFormat("The replay could not be saved ({0}).", {*problem});
  }
  LogInfo("replay: saved " + file.string());
  return TrFormat("Replay saved in the replays folder: {0}", {file.filename().string()});
}

void Replays::StartPlayback() {
  Replay replay = std::move(*pending_);
  pending_.reset();
  // The level's start as the recording had it, on a store of the recorded values.
  auto recorded = std::make_shared<MemoryPrefsBacking>();
  PrefMap values = replay.prefs;
  values[std::string(keys::AdsOff.key)] = int32_t{1};  // no interstitial over a replay's result
  recorded->Save(values);
  if (!sandbox_) storeBefore_ = parts_.scene.Service<Prefs>();
  sandbox_ = std::make_unique<Prefs>(recorded);
  parts_.scene.SetService<Prefs>(sandbox_.get());
  parts_.scene.random().SetState(replay.random);
  Time& time = parts_.scene.time();
  time.time = replay.time;
  time.fixedTime = replay.fixedTime;
  parts_.loop.SetAccumulator(replay.accumulator);
  parts_.input.TakeQueued();
  parts_.input.SetCarry(replay.input);
  last_ = std::move(replay);
  next_ = 0;
  playing_ = true;
  paused_ = false;
  bar_.Show(parts_.scene);
  bar_.Mark(speed_, paused_);
  LogInfo("replay: playing level " + std::to_string(last_->level) + ", " +
          std::to_string(last_->frames.size()) + " frames");
}

InputEvent Replays::Rescaled(InputEvent event) const {
  const Vec2 screen = ScreenSizeOf(parts_.scene);
  if (screen.x == last_->screenWidth && screen.y == last_->screenHeight) return event;
  event.position = {event.position.x * screen.x / last_->screenWidth,
                    event.position.y * screen.y / last_->screenHeight};
  return event;
}

void Replays::PlayFrame() {
  if (next_ >= last_->frames.size()) {
    EndPlayback();
    return;
  }
  const ReplayFrame& frame = last_->frames[next_++];
  for (const ReplayEvent& e : frame.events) {
    if (e.click.empty()) {
      parts_.input.Feed(Rescaled(e.input));
    } else if (Button* button = PressableButton(parts_.scene, e.click)) {
      button->Click();
    } else {
      LogWarning("replay: the button " + e.click + " is not there to click");
    }
  }
  parts_.runGameFrame(frame.delta);
  if (next_ >= last_->frames.size()) EndPlayback();
}

void Replays::EndPlayback() {
  if (!playing_) return;
  playing_ = false;
  bar_.Hide();
  lastPlaybackHash_ = StateHash();
  const bool same = lastPlaybackHash_ == last_->finalHash;
  LogInfo("replay: ended on state " + HashText(lastPlaybackHash_) +
          (same ? ", as recorded" : ", NOT as recorded"));
  if (!same)
    LogWarning("replay: the playback of level " + std::to_string(last_->level) + " ended on another state");
}

void Replays::PlayToEnd() {
  while (playing_ || pending_) {
    if (pending_) LoadPendingReplay();
    if (playing_) PlayFrame();
  }
}

void Replays::RestorePlayerPrefs() {
  if (!sandbox_) return;
  parts_.scene.SetService<Prefs>(storeBefore_ ? storeBefore_ : &parts_.prefs);
  sandbox_.reset();
  storeBefore_ = nullptr;
}

void Replays::SetSpeed(int framesPerShownFrame) {
  speed_ = std::clamp(framesPerShownFrame, 1, 4);
  paused_ = false;
  bar_.Mark(speed_, paused_);
}

void Replays::SetPaused(bool paused) {
  paused_ = paused;
  bar_.Mark(speed_, paused_);
}

}  // namespace qv::runtime
