#pragma once
// Every level played is recorded, and a recording can be played back exactly: the same game, frame for
// frame. Recording starts as the game scene is about to be built (the generator's state, the loop's clock,
// what the input carries, the profile values the level reads, the level text's hash) and keeps each frame's
// length with what was fed into the input before it; it is complete when the level's result screen opens
// ("MenuComplete" or "MenuGameOver"). A playback restores that start, loads the game scene, and runs the
// recorded frames in place of the player's input, at x1, x2 or x4 or paused, with the replay bar on screen.
//
// A playback never touches the player's profile: the level plays on a store in memory that holds the
// recorded values, until the next scene is built.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "flow/replay_service.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "runtime/replay_bar.h"
#include "runtime/replay_file.h"

namespace qv::runtime {

class Replays : public ReplayService {
 public:
  struct Parts {
    Scene& scene;
    FrameLoop& loop;
    Input& input;
    Prefs& prefs;  // the player's
    Resources& resources;  // serves the text of a replayed level that is not in the pack
    std::filesystem::path userDataDir;        // where "replays/" goes; empty: nowhere to save
    std::function<void(float)> runGameFrame;  // one shown frame of the game (fast forward included)
  };
  explicit Replays(Parts parts);

  // ---- ReplayService ----
  bool HasReplay() const override { return last_.has_value(); }
  void WatchAgain() override;
  std::string SaveReplay() override;
  bool Playing() const override { return playing(); }

  // Runs one shown frame of the given length: recorded, or taken from the replay that plays.
  void RunShownFrame(float delta);
  // The scene is about to build `name` (the scene's listener).
  void BeforeSceneBuild(const std::string& name);
  // A button was clicked by name, outside the input (the sim's `click`); it is part of the next frame.
  void NoteClick(const std::string& path);

  // Starts playing a replay at the next frame; what is wrong with it instead (another level text, no such
  // level).
  std::optional<std::string> Play(Replay replay);
  bool playing() const { return playing_ || pending_.has_value(); }
  // Frames of the replay that plays, played so far, and in all.
  size_t playedFrames() const { return next_; }
  // The last complete recording, or the replay last played.
  const std::optional<Replay>& last() const { return last_; }
  // The hash of the level's state (the sim's state fields less the sounds and the bubbles' object names);
  // 0 outside a level.
  uint64_t StateHash() const;
  // The hash the last playback ended on (0 before one has ended).
  uint64_t lastPlaybackHash() const { return lastPlaybackHash_; }
  void SetSpeed(int framesPerShownFrame);
  void SetPaused(bool paused);
  // Plays every frame left at once (a script that wants the end).
  void PlayToEnd();

 private:
  void BeginRecording();
  void FinishRecordingIfDone();
  void LoadPendingReplay();
  void StartPlayback();
  void PlayFrame();
  void EndPlayback();
  void RestorePlayerPrefs();
  std::optional<std::string> LevelText(int32_t level) const;
  bool ResultScreenOpen();
  InputEvent Rescaled(InputEvent event) const;

  Parts parts_;
  std::optional<Replay> recording_;
  Ref<GameObject> resultScreens_[2];  // the level's "MenuComplete" and "MenuGameOver"
  std::vector<ReplayEvent> pendingClicks_;
  std::optional<Replay> last_;
  std::optional<Replay> pending_;  // to play once its scene is built
  bool playing_ = false;
  size_t next_ = 0;
  int speed_ = 1;
  bool paused_ = false;
  uint64_t lastPlaybackHash_ = 0;
  std::unique_ptr<Prefs> sandbox_;  // the playback's store, the scene's while it is set
  Prefs* storeBefore_ = nullptr;    // the scene's store before the playback (the player's, or a trial's)
  ReplayBar bar_;
};

}  // namespace qv::runtime
