/*
 * Drives the game scene frame by frame and turns pointer presses and releases into swaps and
 * shots. StartLevel comes first: it resets the class-wide level data, loads the scene and runs it
 * until the state is Playing. After that Swap and Shoot can be called in turn, and FinishLevel
 * runs on to the result panel. The waiting goes through RunUntil, which counts frames, and its
 * conditions read the SimProbe service, the resting bubbles or the active scene objects.
 * StartLevel and Shoot leave the reason for a failure in error_.
 */
#include "bot/game_driver.h"

#include <cmath>

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/headless/scripted_input.h"
#include "platform/ui/button.h"
#include "profile/ProfileKeys.h"
#include "runtime/answer_format.h"
#include "runtime/process_stats.h"
#include "shooter/ball.h"
#include "shooter/ball_records.h"

namespace qv::bot {
namespace {

constexpr double kWaitSeconds = 30;
constexpr double kResultSeconds = 40;

runtime::HostOptions HostOptionsFor(const DriverOptions& o) {
  runtime::HostOptions host;
  host.seed = o.seed;
  host.dataDir = o.dataDir;
  host.levelsDir = o.levelsDir;
  host.prefs = ":memory:";
  host.fakeClockStart = 0;
  host.drawEveryFrame = o.draw || o.window;
  host.window = o.window;
  host.width = o.width;
  host.height = o.height;
  return host;
}

// Takes null, so the result of a failed Find can be passed straight in. An object waiting for
// removal counts as gone even while it is still active.
bool IsActive(const GameObject* o) {
  return o && o->activeInHierarchy() && !o->pendingRemoval();
}

}  // namespace

GameDriver::GameDriver(const DriverOptions& options)
    : options_(options), host_(std::make_unique<runtime::Host>(HostOptionsFor(options))) {}

GameDriver::~GameDriver() {
  // The scene has to go before the level data is reset; as a plain member the host would outlive
  // this body, and its teardown could then touch the fresh values.
  host_.reset();
  LevelData::Reset();  // the level model is class-wide: the next run starts from the program's values
}

// A runner set from outside replaces the host's frame completely, so it has to run the host itself
// or the game stands still.
void GameDriver::RunHostFrame() {
  if (frameRunner_)
    frameRunner_(options_.frameTime);
  else
    host_->RunFrame(options_.frameTime);
}

void GameDriver::Frame() {
  const double start = frameObserver_ ? runtime::ThreadCpuSeconds() : 0;
  RunHostFrame();
  if (frameObserver_) frameObserver_(runtime::ThreadCpuSeconds() - start);
  ++frames_;
}

bool GameDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  // Counted in frames, so a paused game cannot hold the run for ever.
  const auto limit = static_cast<long long>(std::ceil(maxSeconds / options_.frameTime));
  // At 1/60 s a frame, 30 s makes 1800 frames. The condition is tested before each frame, so one
  // that already holds costs none, and once more after the last.
  for (long long i = 0; i < limit; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

runtime::SimProbe* GameDriver::probe() const {
  return host_->scene().Service<runtime::SimProbe>();
}

std::string GameDriver::GameStateName() const {
  runtime::SimProbe* p = probe();
  return p ? p->GameStateName() : "none";
}

bool GameDriver::StartLevel(int level) {
  LevelData::Reset();
  // The scene is told its level through the prefs, so the number must be there before the scene
  // loads.
  WriteInt(host_->prefs(), keys::OpenLevel, level);
  const double buildStart = runtime::ThreadCpuSeconds();
  if (!host_->LoadScene("game")) {
    error_ = "the game scene did not load";
    return false;
  }
  // The start steps read the level and build the field: counted as the build, not as a frame of play.
  RunHostFrame();
  // Counted here because RunHostFrame, unlike Frame, neither counts nor reports to the frame
  // observer.
  ++frames_;
  buildSeconds_ = runtime::ThreadCpuSeconds() - buildStart;
  // A level that goes straight to Playing without a goal panel passes as well; the close button
  // below is then optional.
  auto goalShown = [&] {
    const GameObject* panel = scene().Find("Canvas/PreTutorial");
    return IsActive(panel) || GameStateName() == "Playing";
  };
  if (!RunUntil(goalShown, kWaitSeconds)) {
    error_ = "level " + std::to_string(level) + " never showed its goal (state " + GameStateName() + ")";
    return false;
  }
  if (GameObject* close = scene().Find("Canvas/PreTutorial/Close"))
    if (Button* button = close->GetComponent<Button>()) button->Click();
  if (!RunUntil([&] { return GameStateName() == "Playing"; }, kWaitSeconds)) {
    error_ = "level " + std::to_string(level) + " did not start playing (state " + GameStateName() + ")";
    return false;
  }
  return true;
}

bool GameDriver::WaitUntilReady() {
  return RunUntil([&] { return probe() && probe()->ShooterReady(); }, kWaitSeconds);
}

bool GameDriver::Swap() {
  GameObject* change = scene().Find("Change");
  if (!IsActive(change)) return false;
  // The control is either a UI button, clicked directly, or a world object that needs a real press
  // with a frame between down and up.
  if (Button* button = change->GetComponent<Button>()) {
    if (!button->Click()) return false;
  } else {
    ScriptedInput finger(scene(), host_->input());
    if (!finger.PointerDown(change->position())) return false;
    Frame();
    finger.PointerUp(change->position());
  }
  // Gives the game a frame to act on the press; otherwise the wait could be met by the readiness
  // from before the swap.
  Frame();
  return WaitUntilReady();
}

std::optional<runtime::TurnCounters> GameDriver::Shoot(Vec2 releasePoint) {
  if (!WaitUntilReady()) {
    error_ = "no bubble was ready to shoot within 30 s (state " + GameStateName() + ")";
    return std::nullopt;
  }
  ScriptedInput finger(scene(), host_->input());
  if (!finger.PointerDown(releasePoint)) {
    error_ = "the game scene has no main camera";
    return std::nullopt;
  }
  Frame();
  finger.PointerUp(releasePoint);
  // Counting starts after the frame with the finger down and before the one that handles the
  // release, so the counters cover just this shot.
  if (options_.countTurns) probe()->BeginTurn();
  Frame();
  // A probe that has gone ends the wait instead of running it to the limit; the result is then
  // zero counters.
  if (!RunUntil([&] { return !probe() || probe()->TurnSettled(); }, kWaitSeconds) || !WaitForStillField()) {
    error_ = "the turn did not settle within 30 s";
    return std::nullopt;
  }
  return probe() && options_.countTurns ? probe()->TurnResult() : runtime::TurnCounters{};
}

// One bubble at (1, 2) gives 3.1 + 15.4 + 1000 = 1018.5. The unequal weights tell a move in x from
// one in y, and the 1000 makes a change in the count stand out. Without a controller the result is
// 0.
double RestingFieldSignature() {
  double signature = 0;
  int resting = 0;
  if (const mainscript* controller = mainscript::Instance.get(); controller && controller->Balls)
    for (const GameObject* bubble : controller->Balls->children()) {
      const ball* record = BallRecordOf(*bubble);
      // Bubbles on their way out are skipped: a falling one would change the sum in each frame and
      // the field would never seem still.
      if (!record || record->Destroyed() || record->falling || bubble->pendingRemoval()) continue;
      const Vec2 p = bubble->position();
      signature += p.x * 3.1 + p.y * 7.7;
      ++resting;
    }
  return signature + resting * 1000.0;
}

// A turn can look settled in the frames between its shot coming to rest and its group starting to burst, and
// while bursting bubbles swell; a player waits until the field stands still. Still: the turn is settled and
// the resting bubbles (how many, and where) have not changed for a few frames.
bool GameDriver::WaitForStillField() {
  constexpr int kStillFrames = 12;
  int still = 0;
  double lastSignature = -1;
  return RunUntil(
      [&] {
        if (probe() && !probe()->TurnSettled()) {
          still = 0;
          return false;
        }
        const double signature = RestingFieldSignature();
        // Exact comparison is enough, as bubbles that have not moved give the same sum again.
        // Twelve repeats are 0.2 s at 1/60 s a frame, and an unsettled turn starts the count over.
        still = signature == lastSignature ? still + 1 : 0;
        lastSignature = signature;
        return still >= kStillFrames;
      },
      kWaitSeconds);
}

LevelEnd GameDriver::End() {
  const std::string state = GameStateName();
  if (state == "Win") return LevelEnd::Won;
  if (state == "GameOver") return LevelEnd::Lost;
  return LevelEnd::Running;
}

LevelEnd GameDriver::FinishLevel() {
  LevelEnd end = End();
  if (end == LevelEnd::Running) return end;
  const char* resultPanel = end == LevelEnd::Won ? "Canvas/MenuComplete" : "Canvas/MenuPreGameOver";
  // Whether the panel came in time is not reported: the outcome was already fixed by the state
  // read above.
  RunUntil([&] { return IsActive(scene().Find(resultPanel)); }, kResultSeconds);
  return end;
}

long long GameDriver::score() const {
  return mainscript::Score;
}

int GameDriver::stars() const {
  const mainscript* controller = mainscript::Instance.get();
  return controller ? controller->stars : 0;
}

float GameDriver::movesLeft() const {
  return LevelData::LimitAmount();
}

std::string GameDriver::StateJson() const {
  const Scene& s = host_->scene();
  nlohmann::json state = {
      {"scene", s.activeSceneName()}, {"frame", s.time().frameCount}, {"time", s.time().time}};
  if (runtime::SimProbe* p = probe()) p->AddStateFields(state);
  // Set after the probe's fields, so this score wins over one the probe may have written.
  state["score"] = score();
  return runtime::FormatAnswer(state);
}

}  // namespace qv::bot
